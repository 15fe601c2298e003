#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class BOSS2Script;

/// The second boss's thrown hat: homes in on the hero for `goBackTime` seconds, then homes back
/// to the boss (the object named "BOSS2"), who catches it; it hurts the hero at his first
/// contact of each of the two flights. It flies along its own heading and swings the heading
/// toward its target, so it curves in. A hat whose boss has died by then has no one to catch it
/// and goes.
class HatScript : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;  ///< the hero, then the boss
    engine::Ref<engine::Body2D> rb;           ///< own body
    float speed = 0;       ///< speed factor: times the physics step gives units per second
    float goBackTime = 0;  ///< seconds toward the hero before turning back
    float damage = 0;      ///< hit points taken from the hero per flight that meets him
    engine::Ref<BOSS2Script> boss2Script;  ///< the scene's one; its facing sets the hat's

    static void Describe(engine::Describer<HatScript>& d);

    void OnActivate() override;
    void OnStart() override { StartRoutine(GoBack()); }
    void PhysicsTick() override { HatAim(); }
    void OnCollisionBegin(const engine::Collision2D& collision) override;

    /// One step of flight and steering.
    void HatAim();

  private:
    engine::Routine GoBack();
    bool returning_ = false;     // past goBackTime: flying back to the boss
    bool hurtThisPass_ = false;  // the hero has been hurt on the present flight
};

}  // namespace game
