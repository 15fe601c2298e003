/*
 * Moves a camera object toward a target and sets the shake offset of its view. While active, the
 * component is registered with the scene's FollowCameraSystem, which calls FollowStep. A step
 * picks the camera, works out a goal from the dead zone, eases toward it on each axis, applies the
 * bounds and then writes the position. Noise goes only into shakeOffset, so it never feeds back
 * into the next follow step.
 */
#include "engine/camera/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/follow_camera_system.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

// Exponential easing, so two half steps land where one full step does. From 0 to 10 with damping
// 0.3, a step of 0.3 s reaches about 6.32.
float Approach(float from, float to, float damping, float seconds) {
    if (!(damping > 0)) return to;
    return from + (to - from) * (1 - std::exp(-seconds / damping));
}

// Where the camera must be for `aim` to lie inside a dead zone of `size` centred on it.
float IntoDeadZone(float at, float aim, float size) {
    // With the camera at 0 and size 4, an aim at 5 gives 3, just enough to put the aim on the
    // box's edge, while an aim at 1 moves nothing.
    const float half = std::max(size, 0.0f) / 2;
    if (aim > at + half) return aim - half;
    if (aim < at - half) return aim + half;
    return at;
}

float ClampAxis(float center, float lo, float hi, float half) {
    // Bounds no wider than the view centre it. This also keeps the limits below in order, as
    // std::clamp requires.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(center, lo + half, hi - half);
}

}  // namespace

void FollowCamera::Describe(Describer<FollowCamera>& d) {
    d.Field("Follow", &FollowCamera::follow);
    d.Field("offset", &FollowCamera::offset);
    d.Field("damping", &FollowCamera::damping);
    d.Field("deadZone", &FollowCamera::deadZone);
    d.Field("useBounds", &FollowCamera::useBounds);
    d.Field("boundsMin", &FollowCamera::boundsMin);
    d.Field("boundsMax", &FollowCamera::boundsMax);
    d.Field("snapOnStart", &FollowCamera::snapOnStart);
    d.Field("camera", &FollowCamera::camera);
    d.Field("noise", &FollowCamera::noise);
    d.Operation("SetTarget", &FollowCamera::SetTarget);
    d.Operation("ClearTarget", &FollowCamera::ClearTarget);
}

void FollowCamera::OnActivate() {
    GetScene().System<FollowCameraSystem>().Add(*this);
}

void FollowCamera::OnDeactivate() {
    GetScene().System<FollowCameraSystem>().Remove(*this);
}

Camera* FollowCamera::ViewCamera() const {
    if (Camera* c = camera.Get()) return c;
    if (Camera* own = Object().GetComponent<Camera>()) return own;
    return Camera::Main(GetScene());
}

Vec2 FollowCamera::Follow(Vec2 at, Vec2 aim, float scaledSeconds) const {
    Vec2 goal{IntoDeadZone(at.x, aim.x, deadZone.x), IntoDeadZone(at.y, aim.y, deadZone.y)};
    return {Approach(at.x, goal.x, damping.x, scaledSeconds),
            Approach(at.y, goal.y, damping.y, scaledSeconds)};
}

Vec2 FollowCamera::ClampToBounds(Vec2 center, const Camera& view) const {
    return {ClampAxis(center.x, boundsMin.x, boundsMax.x, view.HalfWidth()),
            ClampAxis(center.y, boundsMin.y, boundsMax.y, view.orthographicSize)};
}

void FollowCamera::FollowStep(float scaledSeconds) {
    Camera* view = ViewCamera();
    if (!view) return;
    if (SceneObject* target = follow.Get()) {
        SceneObject& moved = view->Object();
        const Vec3 position = moved.Position();
        const Vec2 aim = target->Position().XY() + offset;
        // placed_ stays true after the first target, so a later SetTarget glides even with
        // snapOnStart.
        Vec2 center = !placed_ && snapOnStart ? aim : Follow(position.XY(), aim, scaledSeconds);
        placed_ = true;
        // Done after the snap or easing, so both obey the bounds.
        if (useBounds) center = ClampToBounds(center, *view);
        if (center != position.XY()) moved.SetPosition({center.x, center.y, position.z});
    }
    view->shakeOffset = noise.Advance(scaledSeconds);
}

}  // namespace engine
