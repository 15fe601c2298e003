#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class TestHealth;

/// The walking base of every regular enemy: walks straight at the hero along x until it is
/// within its own stopping distance, then stands and keeps facing him; senses the ground
/// below its feet. Shooting components of the enemy kinds read `inRange`, `canShoot` and
/// `isGrounded`.
class TestWalk : public engine::Component {
  public:
    /// Walking speed factor: the horizontal velocity is speed × the physics step (0.02 s),
    /// so 150 walks 3 units per second.
    float speed = 0;
    float distanceRange1 = 0;            ///< lowest stopping distance, world units
    float distanceRange2 = 0;            ///< highest stopping distance, world units
    engine::Ref<engine::Body2D> rb;      ///< own body; hitters set its velocity for knock-back
    bool inRange = false;                ///< the hero is closer than the stopping distance
    bool canMove = false;                ///< rewritten every frame tick as not inRange
    bool canShoot = false;               ///< shot-ready flag of the gunman's arm
    engine::Ref<TestHealth> testHealth;  ///< own health
    engine::Ref<engine::SceneObject> groundCheck;  ///< point at the feet the ground ray starts at
    bool isGrounded = false;  ///< stood on ground for 2 s; false after a check finds none
    bool groundedCoroutineWaiter = true;  ///< run one ground check on the next frame tick

    static void Describe(engine::Describer<TestWalk>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;
    void PhysicsTick() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

    void CheckGround();
    void CheckRange();
    void ChangeDirections();
    void Walk();

    /// This enemy's stopping distance, drawn once before its first frame tick.
    float DistanceRange() const { return distanceRange; }

  private:
    engine::Routine WaitForGrounded();

    float distanceRange = 0;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::AnimController> anim;
};

}  // namespace game
