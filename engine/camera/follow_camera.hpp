#pragma once

#include <string>

#include "engine/camera/camera.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// Keeps a camera on a target: a dead zone in which the target may move without the camera
/// following, smoothing of the rest, an offset, optional level bounds, and a noise stage that
/// shakes the view without moving the camera object.
///
/// It runs in the scene's FollowAndLayout phase (FollowCameraSystem), after the frame ticks and the
/// routines of the frame, so it sees where the target ended up and the noise gains the camera
/// shake set; drawing follows. It moves the object of `camera` (default: the Camera on its own
/// object, else the scene's main camera) in x and y and writes that camera's shakeOffset.
/// Smoothing and noise advance with the scaled frame delta: in a paused game a smoothed camera
/// and its shake hold still (a damping of 0 still follows at once).
class FollowCamera : public Component {
  public:
    /// The object followed ("Follow" in data); none: the camera stays where it is.
    Ref<SceneObject> follow;
    /// Added to the target's position: the point the camera centres on, world units.
    Vec2 offset;
    /// Time for the camera to close about 63 % of its distance to where it should be, seconds
    /// per axis; 0 follows at once.
    Vec2 damping{0.3f, 0.3f};
    /// Width and height of the box around the view's centre inside which the target moves
    /// without the camera following, world units.
    Vec2 deadZone;
    /// Keep the whole view inside [boundsMin, boundsMax] (world units) while following.
    bool useBounds = false;
    /// Lower left corner of the bounds, world units.
    Vec2 boundsMin;
    /// Upper right corner of the bounds, world units.
    Vec2 boundsMax;
    /// Jump straight onto the first target instead of gliding there from where the scene put
    /// the camera.
    bool snapOnStart = true;
    /// The camera moved; null: the one on this object, else the main camera.
    Ref<Camera> camera;
    /// The noise stage ("noise": {"amplitude": 0.15, "frequency": 10, ...}).
    CameraNoise noise;
    /// While an active object has this tag, the view keeps it in sight beside the target
    /// (empty: the target alone). When the two are too far apart for one view, the target
    /// stays in view at the side away from the other.
    std::string frameTag;
    /// Added to the target's and the framed object's positions: the points kept in view
    /// (the middle of a body whose origin is at its feet), world units.
    Vec2 frameOffset;
    /// Room kept between a point kept in view and the view's edges, world units per axis
    /// (clear of the on-screen controls).
    Vec2 frameMargin;

    /// Fields as above ("Follow" for the target); operations "SetTarget", "ClearTarget".
    static void Describe(Describer<FollowCamera>& d);

    /// Follows `target` from the next FollowAndLayout phase on (null: as ClearTarget).
    void SetTarget(SceneObject* target) { follow = target; }
    /// Stops following; the camera stays where it is (the noise goes on).
    void ClearTarget() { follow = nullptr; }
    /// The object followed, or null.
    SceneObject* Target() const { return follow.Get(); }
    /// The noise stage, whose gains the camera shake sets.
    CameraNoise& Noise() { return noise; }
    /// The camera this component moves, or null when the scene has none.
    Camera* ViewCamera() const;

    /// Joins the scene's FollowCameraSystem.
    void OnActivate() override;
    /// Leaves it.
    void OnDeactivate() override;
    /// One follow step of `scaledSeconds` (FollowCameraSystem calls it).
    void FollowStep(float scaledSeconds);
    /// The object kept in view beside the target now, or null.
    SceneObject* Framed();

  private:
    Vec2 Goal(Vec2 at, Vec2 aim) const;
    Vec2 Follow(Vec2 at, Vec2 goal, float scaledSeconds) const;
    Vec2 FrameWith(Vec2 goal, Vec2 target, const Camera& view);
    Vec2 ClampToBounds(Vec2 center, const Camera& view) const;

    bool placed_ = false;  // the first target has been reached (snapOnStart)
    Ref<SceneObject> framed_;
    int framedSearchIn_ = 0;  // frames until the scene is searched for `frameTag` again
};

}  // namespace engine
