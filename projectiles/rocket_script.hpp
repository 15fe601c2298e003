#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CameraShake;

/// The RPG's rocket: flies where the arm launched it and explodes at its first contact with
/// anything, shaking the camera; one that meets nothing is gone after `rocketDisableTime`.
class RocketScript : public engine::Component {
  public:
    float rocketDisableTime = 4;  ///< seconds an untouched rocket flies
    int damage = 0;               ///< the held weapon's lowest damage, taken on activation
    float explosionForce = 0;     ///< the held weapon's push speed, taken on activation
    const engine::Template* explosionPrefab = nullptr;     ///< the explosion
    const engine::Template* explosionParticles = nullptr;  ///< the visual blast
    engine::Ref<engine::Body2D> rb;                        ///< own body
    engine::Ref<CameraShake> cameraShake;                  ///< found on activation

    static void Describe(engine::Describer<RocketScript>& d);

    void OnActivate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

    /// Copies damage and push speed from the held weapon's Gun.
    void CheckWeapon();
    void Explode();

  private:
    engine::Routine Disable();
};

}  // namespace game
