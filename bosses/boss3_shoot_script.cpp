#include "bosses/boss3_shoot_script.hpp"

#include <string>

#include "bosses/boss3_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_state.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "shared/cues.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

constexpr float kStrikeSeconds = 0.2f;  // how long a lightning object stays on
// The shake of each strike.
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeAmplitude = 2;
constexpr float kShakeFrequency = 2;

}  // namespace

void BOSS3ShootScript::Describe(engine::Describer<BOSS3ShootScript>& d) {
    d.Field("damage", &BOSS3ShootScript::damage, engine::NonNegative());
    d.Field("delay", &BOSS3ShootScript::delay, engine::AtLeast(engine::kShortestDelay));
    d.Field("Lightnings", &BOSS3ShootScript::Lightnings);
    // Only the lower bound is set here; LightStrike checks the upper one against the list.
    d.Field("randomLightningIndex", &BOSS3ShootScript::randomLightningIndex, engine::NonNegative());
    d.Operation("LightStrike", &BOSS3ShootScript::LightStrike);
}

void BOSS3ShootScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    cameraShake = GetScene().FindComponent<CameraShake>();
    boss3Script = Object().GetComponent<BOSS3Script>();
    if (Lightnings.empty()) engine::Warn(Object().Name() + ": no lightning objects to strike with");
}

void BOSS3ShootScript::FrameTick() {
    if (GetRuntime().DebugKeys() && GetRuntime().Input().GetKeyDown(engine::Key::T)) LightStrike();
}

engine::Routine BOSS3ShootScript::StartLightning() {
    // The wait precedes the strike, so the first bolt falls a full delay after the loop starts. It
    // falls even if the hero has been lost meanwhile, because sight is checked only afterwards.
    co_await engine::Wait(delay);
    LightStrike();
    if (cameraShake) cameraShake->CamShake(kShakeSeconds, kShakeAmplitude, kShakeFrequency);
    // A hero lost and seen again within one delay keeps this loop going beside the one the
    // new sighting starts: strikes then come twice as often.
    if (boss3Script && boss3Script->playerDetected) StartRoutine(StartLightning());
}

void BOSS3ShootScript::LightStrike() {
    engine::Log(soundManager ? soundManager->LIGHTNING : std::string("LIGHTNING"));
    PlayCue(soundManager, &CuePlayer::LIGHTNING);
    if (Lightnings.empty()) return;
    auto count = static_cast<int>(Lightnings.size());
    if (randomLightningIndex < 0 || randomLightningIndex >= count) {
        // A start index past the list would read past its end: strike with one of the list.
        engine::Warn(Object().Name() + ": lightning index " + std::to_string(randomLightningIndex) +
                     " is not in the list of " + std::to_string(count));
        randomLightningIndex = GetRuntime().GetRandom().Range(0, count);
    }
    engine::Ref<engine::SceneObject> lightning = Lightnings[randomLightningIndex];
    if (!lightning) return;
    lightning->SetActive(true);
    StartRoutine(DisableLightning(lightning));
}

// The object is passed in rather than looked up again by index, because an overlapping strike may
// redraw randomLightningIndex during the wait.
engine::Routine BOSS3ShootScript::DisableLightning(engine::Ref<engine::SceneObject> lightning) {
    co_await engine::Wait(kStrikeSeconds);
    if (lightning) {
        lightning->SetActive(false);
        if (auto* box = lightning->GetComponent<engine::BoxCollider2D>()) box->SetTrigger(false);
    }
    // LightStrike returns early on an empty list, so the list had at least one entry to draw from
    // when this routine was started.
    randomLightningIndex = GetRuntime().GetRandom().Range(0, static_cast<int>(Lightnings.size()));
}

}  // namespace game
