#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class Template;
}

namespace game {

class CameraShake;

/// The fourth boss's launched glove: a homing rocket that steers toward the hero and bursts
/// into an explosion tagged "Glove" (which hurts the hero) at its first trigger contact. For
/// its first 0.2 s it passes through the boss that launched it; one that meets nothing is
/// gone after `rocketDisableTime` without a burst.
class GloveScript : public engine::Component {
  public:
    float rocketDisableTime = 5;  ///< seconds a glove that hits nothing flies
    int damage = 0;               ///< drawn once from [damageRandom1, damageRandom2)
    int damageRandom1 = 0;        ///< lowest damage
    int damageRandom2 = 0;        ///< one above the highest damage
    float speed = 0;              ///< flight speed, units per second
    float explosionForce = 0;     ///< push speed handed to the explosion
    const engine::Template* explosionPrefab = nullptr;     ///< the explosion
    const engine::Template* explosionParticles = nullptr;  ///< the visual blast
    engine::Ref<engine::Body2D> rb;                        ///< own body
    float rotationSpeed = 0;                  ///< share of the turn toward the hero made per second
    engine::Ref<engine::SceneObject> target;  ///< the object tagged "Player"
    engine::Ref<CameraShake> cameraShake;     ///< found on activation

    static void Describe(engine::Describer<GloveScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void PhysicsTick() override { RocketAim(); }
    void OnTriggerBegin(engine::Collider2D& other) override;

    /// Turns toward the hero and flies on along the new heading.
    void RocketAim();
    void Explode();

  private:
    engine::Routine Disable();
    engine::Routine WaitToTouchBOSS();
    bool canTouchBoss = false;  // the launching boss may be hit
};

}  // namespace game
