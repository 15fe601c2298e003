#pragma once

#include "enemies/walk_resume.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CuePlayer;
class TestWalk;

/// The gunman's gun arm, a child of the enemy's root: turns toward the hero on every frame
/// tick and, while the hero is within the walker's range, fires a pistol bullet every
/// `shootDelay` seconds. It keeps aiming and firing after the gunman's death, until the
/// enemy's object is deactivated.
class GangstaScriptShoot : public WalkResume {
  public:
    float shootDelay = 1;  ///< seconds between two shots
    float recoil = 0;      ///< half-width of the random spread of each shot, degrees
    const engine::Template* bullet = nullptr;          ///< the pistol bullet (with a Body2D)
    engine::Ref<TestWalk> testWalk;                    ///< the enemy's walker, on the arm or above
    engine::Ref<engine::SceneObject> bulletPos;        ///< muzzle point
    const engine::Template* shootParticles = nullptr;  ///< muzzle flash
    float bulletSpeed = 10;                            ///< units per second

    static void Describe(engine::Describer<GangstaScriptShoot>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Turns the arm toward a point 1 unit above the hero's pivot, plus 86 degrees.
    void GangstaAim();
    /// In range: stands, and fires if the shot is ready. Out of range: may let it walk again.
    void Shoot();

    /// The arm's rotation of the last aim, degrees.
    float Rotation() const { return rotation; }
    /// The bullet of the last shot (null before the first or once it is reclaimed).
    engine::SceneObject* LastBullet() const { return tempMyBullet.Get(); }

  private:
    engine::Routine WaitForShoot();

    float rotation = 0;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> tempMyBullet;
    engine::Ref<CuePlayer> soundManager;
};

}  // namespace game
