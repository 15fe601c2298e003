#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class Template;
}

namespace game {

class BOSS2Script;
class CuePlayer;

/// The second boss's gun: always points at the hero's chest and fires yellow bullets every
/// `shootDelay` seconds while the boss counts the hero in range. Its bullets hit 10 points
/// harder than the Mavne's of the same template.
class BOSS2ShootScript : public engine::Component {
  public:
    /// Added to each bullet's damage.
    static constexpr int kExtraDamage = 10;

    engine::Ref<BOSS2Script> boss2script;                 ///< the scene's one
    bool canShoot = true;                                 ///< the gun may fire now
    float recoil = 0;                                     ///< spread, degrees either way
    const engine::Template* enemyYellowBullet = nullptr;  ///< the bullet
    engine::Ref<engine::SceneObject> bulletPos;           ///< the muzzle point
    float bulletSpeed = 0;  ///< speed factor: times the physics step gives units per second
    float shootDelay = 0;   ///< seconds between shots
    const engine::Template* shootParticles = nullptr;  ///< muzzle effect
    engine::Ref<CuePlayer> soundManager;               ///< found on activation

    static void Describe(engine::Describer<BOSS2ShootScript>& d);

    void OnActivate() override;
    void OnStart() override { canShoot = true; }
    void FrameTick() override { Aim(); }
    void PhysicsTick() override { Shoot(); }

    /// Points the gun at the hero, 1 unit above his origin.
    void Aim();
    /// Fires one bullet if the boss has the hero in range and the gun is ready.
    void Shoot();

  private:
    engine::Routine EnableShoot();
    float rotation = 0;  // degrees from the gun to the aim point
};

}  // namespace game
