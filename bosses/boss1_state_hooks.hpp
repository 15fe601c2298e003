#pragma once

// The four states of the first boss's fight loop, each a hook on its animation graph:
// Walk -> (sees the hero) Charge -> (chargeTime) Shoot -> (shootTime) Cooldown ->
// (coolDownTime) Walk, handed over by the triggers "StartCharge", "Shoot", "StopShooting" and
// "StopCooldown". Only Walk waits for the hero; the others end by time alone.

#include "engine/anim/state_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace engine {
class Template;
}

namespace game {

class BOSS1Script;
class BOSS1ShootScript;
class CuePlayer;

/// Patrols and watches for the hero.
class BOSS1WalkScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS1Script> boss1Script;  ///< found on each entry

    static void Describe(engine::Describer<BOSS1WalkScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
    void OnStateUpdate(engine::AnimController& controller) override;
};

/// Stands still under an alert marker, turning toward the hero now and then, then shoots.
class DetectChargeScriptAnim : public engine::StateHook {
  public:
    float zero = 0;                            ///< seconds in this visit of the state
    float zero1 = 0;                           ///< seconds toward the next turn, kept across visits
    float chargeTime = 0;                      ///< length of the charge, seconds
    float turnAroundTime = 0;                  ///< seconds between turns toward the hero
    const engine::Template* dzaxil = nullptr;  ///< alert marker over the head
    engine::Ref<engine::SceneObject> dzaxiliPlaceHoldder;  ///< this charge's marker copy
    engine::Ref<BOSS1Script> boss1Script;                  ///< found on each entry

    static void Describe(engine::Describer<DetectChargeScriptAnim>& d);
    void OnStateEnter(engine::AnimController& controller) override;
    void OnStateUpdate(engine::AnimController& controller) override;
    void OnStateExit(engine::AnimController& controller) override;
};

/// Fires for `shootTime` seconds.
class BOSS1ShootScriptAnim : public engine::StateHook {
  public:
    float zero = 0;                                  ///< seconds in this visit of the state
    float shootTime = 0;                             ///< length of a firing phase, seconds
    engine::Ref<BOSS1ShootScript> boss1ShootScript;  ///< found on each entry

    static void Describe(engine::Describer<BOSS1ShootScriptAnim>& d);
    void OnStateEnter(engine::AnimController& controller) override;
    void OnStateUpdate(engine::AnimController& controller) override;
    void OnStateExit(engine::AnimController& controller) override;
};

/// Rests under the cooldown effect for `coolDownTime` seconds.
class BOSS1CoolDownScriptAnim : public engine::StateHook {
  public:
    float zero = 0;                                  ///< seconds in this visit of the state
    float coolDownTime = 0;                          ///< length of the rest, seconds
    engine::Ref<BOSS1ShootScript> boss1ShootScript;  ///< found on each entry
    engine::Ref<CuePlayer> soundManager;             ///< found on each entry

    static void Describe(engine::Describer<BOSS1CoolDownScriptAnim>& d);
    void OnStateEnter(engine::AnimController& controller) override;
    void OnStateUpdate(engine::AnimController& controller) override;
    void OnStateExit(engine::AnimController& controller) override;
};

}  // namespace game
