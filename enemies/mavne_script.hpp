#pragma once

#include "enemies/walk_resume.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CuePlayer;
class TestHealth;
class TestWalk;

/// The Mavne's rifle: while the hero is within the walker's range, a burst of three bullets
/// every `shootDelay` seconds, straight out toward the side it faces, each with its own
/// random spread. It does not aim, and it keeps firing after death until the enemy's object
/// is deactivated.
class MavneScript : public WalkResume {
  public:
    float shootDelay = 1;                        ///< seconds between two bursts
    const engine::Template* bullet = nullptr;    ///< the bullet (with a Body2D)
    engine::Ref<engine::SceneObject> bulletPos;  ///< muzzle point
    float mavneRecoil = 0;               ///< half-width of each bullet's random spread, degrees
    float bulletSpeed = 10;              ///< units per second
    engine::Ref<TestHealth> testHealth;  ///< own health
    engine::Ref<TestWalk> testWalk;      ///< own walker: range and grounding
    const engine::Template* shootParticles = nullptr;  ///< muzzle flash

    static void Describe(engine::Describer<MavneScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override { MavneShoot(); }

    /// In range: stands, and fires a burst if one is ready. Out of range: may walk again.
    void MavneShoot();

    /// The last bullet of the last burst (null before the first or once it is reclaimed).
    engine::SceneObject* LastBullet() const { return tempMavneBullet.Get(); }

  private:
    engine::Routine WaitForShoot();

    bool canShoot = true;
    engine::Ref<engine::SceneObject> tempMavneBullet;
    engine::Ref<CuePlayer> soundManager;
};

}  // namespace game
