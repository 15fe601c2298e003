/*
 * Runs the first boss's fight loop from his animation graph. The hooks hold the timing and set the
 * triggers, while the walking, turning and shooting are done by BOSS1Script and BOSS1ShootScript,
 * which are looked up in the scene on entry. A timed state adds up the controller's frame time in
 * zero and clears it on exit, so that the next visit starts from nothing.
 */
#include "bosses/boss1_state_hooks.hpp"

#include "bosses/boss1_script.hpp"
#include "bosses/boss1_shoot_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

// Where the alert marker floats, above the boss's origin.
constexpr float kMarkerHeight = 4.3f;

// The routine is started on the boss's own component, not on the hook, and it decides by what he
// sees when the wait ends. A wait begun in the walk state can therefore end in a later state and
// turn him toward the hero.
void StartChangeDir(BOSS1Script* boss, float time) {
    if (boss) boss->StartRoutine(boss->ChangeDir(time));
}

}  // namespace

void BOSS1WalkScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss1Script = controller.GetScene().FindComponent<BOSS1Script>();
    // The timed states set their trigger on every update past their limit, so one may still be set
    // here. Clearing them keeps a leftover from moving the new round on early.
    for (const char* trigger : {"StopCooldown", "Shoot", "StartCharge", "StopShooting"}) {
        controller.ResetTrigger(trigger);
    }
    if (boss1Script) StartChangeDir(boss1Script.Get(), boss1Script->changeDirTime);
}

void BOSS1WalkScriptAnim::OnStateUpdate(engine::AnimController& controller) {
    if (!boss1Script) return;
    boss1Script->Patrol();
    if (boss1Script->playerDetected) controller.SetTrigger("StartCharge");
}

void DetectChargeScriptAnim::Describe(engine::Describer<DetectChargeScriptAnim>& d) {
    d.Field("chargeTime", &DetectChargeScriptAnim::chargeTime);
    d.Field("turnAroundTime", &DetectChargeScriptAnim::turnAroundTime);
    d.Field("dzaxil", &DetectChargeScriptAnim::dzaxil);
}

void DetectChargeScriptAnim::OnStateEnter(engine::AnimController& controller) {
    engine::SceneObject& boss = controller.Object();
    // The marker is optional; without a template the charge runs the same, only unmarked.
    if (dzaxil) {
        engine::Vec3 at = boss.Position();
        at.y += kMarkerHeight;
        engine::SceneObject* marker = controller.GetScene().Spawn(*dzaxil, at, 0);
        if (marker) marker->SetParent(&boss);  // moves with the boss
        dzaxiliPlaceHoldder = marker;
    }
    boss1Script = controller.GetScene().FindComponent<BOSS1Script>();
}

void DetectChargeScriptAnim::OnStateUpdate(engine::AnimController& controller) {
    float dt = controller.DeltaTime();
    zero += dt;
    zero1 += dt;
    // zero1 outlives the visit. With turnAroundTime 2 and chargeTime 3, the first charge turns at
    // about 2 s and leaves 1 s on the clock, so the next one turns after about 1 s.
    if (zero1 >= turnAroundTime) {
        StartChangeDir(boss1Script.Get(), 0);
        zero1 = 0;
    }
    if (zero >= chargeTime) {
        controller.SetTrigger("Shoot");
        if (dzaxiliPlaceHoldder) dzaxiliPlaceHoldder->SetActive(false);
    }
}

void DetectChargeScriptAnim::OnStateExit(engine::AnimController& /*controller*/) {
    zero = 0;
}

void BOSS1ShootScriptAnim::Describe(engine::Describer<BOSS1ShootScriptAnim>& d) {
    d.Field("shootTime", &BOSS1ShootScriptAnim::shootTime);
}

void BOSS1ShootScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss1ShootScript = controller.GetScene().FindComponent<BOSS1ShootScript>();
}

void BOSS1ShootScriptAnim::OnStateUpdate(engine::AnimController& controller) {
    zero += controller.DeltaTime();
    // Shoot comes before the time check, so the update that reaches shootTime still sweeps and may
    // fire.
    if (boss1ShootScript) boss1ShootScript->Shoot();
    if (zero >= shootTime) controller.SetTrigger("StopShooting");
}

void BOSS1ShootScriptAnim::OnStateExit(engine::AnimController& /*controller*/) {
    zero = 0;
}

void BOSS1CoolDownScriptAnim::Describe(engine::Describer<BOSS1CoolDownScriptAnim>& d) {
    d.Field("coolDownTime", &BOSS1CoolDownScriptAnim::coolDownTime);
}

void BOSS1CoolDownScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss1ShootScript = controller.GetScene().FindComponent<BOSS1ShootScript>();
    soundManager = controller.GetScene().FindComponent<CuePlayer>();
    PlayCue(soundManager, &CuePlayer::BOSS1COOLDOWN);
}

void BOSS1CoolDownScriptAnim::OnStateUpdate(engine::AnimController& controller) {
    zero += controller.DeltaTime();
    // The effect belongs to the gun component, so both the gun and its reference are checked
    // before use. OnStateExit switches it off again.
    if (boss1ShootScript && boss1ShootScript->coolDownParticles) {
        boss1ShootScript->coolDownParticles->SetActive(true);
    }
    if (zero >= coolDownTime) controller.SetTrigger("StopCooldown");
}

void BOSS1CoolDownScriptAnim::OnStateExit(engine::AnimController& controller) {
    zero = 0;
    // The trigger is set on every update past coolDownTime, so it is cleared here as well as on
    // entering the walk state.
    controller.ResetTrigger("StopCooldown");
    if (boss1ShootScript && boss1ShootScript->coolDownParticles) {
        boss1ShootScript->coolDownParticles->SetActive(false);
    }
}

}  // namespace game
