#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// The M32's grenade round: moves only as its body's physics makes it (it bounces off what
/// it meets) and explodes when its fuse runs out, never earlier.
class brulExplosiveBulletScript : public engine::Component {
  public:
    float damage = 0;          ///< the held weapon's lowest damage, taken at start
    float explosionTime = 1;   ///< fuse, seconds
    float explosionForce = 0;  ///< the held weapon's push speed, taken at start
    const engine::Template* explosionPrefab = nullptr;     ///< the explosion
    const engine::Template* explosionParticles = nullptr;  ///< the visual blast

    static void Describe(engine::Describer<brulExplosiveBulletScript>& d);

    void OnStart() override;

    /// Copies damage and push speed from the held weapon's Gun.
    void CheckWeapon();

  private:
    engine::Routine Explode();
};

}  // namespace game
