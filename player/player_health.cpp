/*
 * Drives the hero's life from the frame tick: health is a plain number that others change, and
 * each tick compares it with the last one, reacts to it, shows it and limits it. At 0 or less,
 * PlayerDie runs on every tick, and two flags keep its once-per-death work from repeating. Revive
 * undoes what PlayerDie changed and clears both flags, so that the next death starts afresh. The
 * death count is kept in the settings store and written whenever this code changes it.
 */
#include "player/player_health.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/number_format.hpp"
#include "player/hero_room.hpp"
#include "player/khinkali_bank.hpp"
#include "player/player_movement.hpp"
#include "shared/panels.hpp"
#include "ui/damage_number.hpp"
#include "ui/hit_vibration.hpp"
#include "ui/video_ads.hpp"

namespace game {
namespace {

constexpr float kFallenOutY = -10;       // world y at or below which the hero is lost
constexpr float kDyingGravityScale = 4;  // he drops through the floor, fast
constexpr float kDiePanelDelay = 1;      // seconds from death to the die panel
constexpr float kReviveHealth = 180;     // cut to maxHealth by the next frame tick
constexpr int kDeathsPerForcedVideo = 5;
constexpr float kHealNumberHeight = 2;  // world units above the hero
constexpr float kHealNumberScale = 1.3f;
const char* const kDieCounterKey = "DieCounter";

}  // namespace

void PlayerHealth::Describe(engine::Describer<PlayerHealth>& d) {
    d.Field("slider", &PlayerHealth::slider);
    d.Field("gradient", &PlayerHealth::gradient);
    d.Field("red", &PlayerHealth::red);
    d.Field("maxHealth", &PlayerHealth::maxHealth);
    d.Field("DiePanel", &PlayerHealth::DiePanel);
    d.Field("controllersPanel", &PlayerHealth::controllersPanel);
    d.Field("followCamera", &PlayerHealth::followCamera);
    d.Field("damageText", &PlayerHealth::damageText);
    d.Field("dieCounter", &PlayerHealth::dieCounter);
    d.State("health", &PlayerHealth::health);
    d.State("isAlive", &PlayerHealth::isAlive);
    d.State("beforeDiePos", &PlayerHealth::beforeDiePos);
    d.State("setBeforeDiePos", &PlayerHealth::setBeforeDiePos);
    d.State("beforeDieGravityScale", &PlayerHealth::beforeDieGravityScale);
    d.State("diePanel", &PlayerHealth::diePanel);
    d.Operation("Revive", &PlayerHealth::Revive);
    d.Operation("Heal", &PlayerHealth::Heal);
    d.Operation("DamageEffect", &PlayerHealth::DamageEffect);
}

// The camera and the slider are looked up only when the data names none, while the other
// references are replaced on each activation. healthFelt_ starts equal to health, so the first
// tick does not take the refill for a hit.
void PlayerHealth::OnActivate() {
    engine::Scene& scene = GetScene();
    if (!followCamera) followCamera = scene.FindComponent<engine::FollowCamera>();
    houseScript = scene.FindComponent<KhinkaliBank>();
    adsManager = scene.FindComponent<VideoAds>();
    if (!slider) slider = scene.FindComponent<engine::Slider>();
    anim = Object().GetComponent<engine::AnimController>();
    playerMovement = Object().GetComponent<PlayerMovement>();
    health = static_cast<float>(maxHealth);
    healthFelt_ = health;
}

void PlayerHealth::OnStart() {
    engine::SettingsStore& settings = GetRuntime().Settings();
    if (settings.HasKey(kDieCounterKey)) dieCounter = settings.GetInt(kDieCounterKey);
}

void PlayerHealth::FrameTick() {
    // Hitters lower the health themselves: a hit shows as a drop since the last tick.
    if (isAlive && health < healthFelt_) VibrateForHit(GetRuntime());
    // PlayerDie comes first so that a death it counts is seen by DiedFiveTimes in the same tick.
    PlayerDie();
    DiedFiveTimes();
    if (slider) {
        slider->SetValue(health);
        // The colour is read after SetValue, so it matches the value the bar has just taken.
        if (red) red->color = gradient.Evaluate(slider->NormalizedValue());
        if (health <= 0) slider->SetValue(0);
    }
    if (health >= static_cast<float>(maxHealth)) health = static_cast<float>(maxHealth);
    // A fall only empties the health here, and PlayerDie acts on it in the next tick. As
    // healthFelt_ is stored afterwards, that tick sees no drop and the fall does not vibrate.
    if (Object().Position().y <= kFallenOutY) health = 0;
    healthFelt_ = health;
    engine::Runtime& runtime = GetRuntime();
    if (runtime.DebugKeys() && runtime.Input().GetKeyDown(engine::Key::R)) Revive();
}

void PlayerHealth::PlayerDie() {
    if (health > 0) return;
    // The flag is needed because this method runs on every tick of the death; without it each tick
    // would start another panel routine.
    if (!diePanel) {
        StartRoutine(DiePanelOpen());
        diePanel = true;
    }
    if (anim) anim->Play("PlayerDie");
    if (playerMovement) {
        playerMovement->canMove = false;
        playerMovement->SetEnabled(false);
    }
    // As a trigger the collider no longer holds him up, so he drops through the floor.
    if (auto* collider = Object().GetComponent<engine::Collider2D>()) collider->SetTrigger(true);
    if (followCamera) followCamera->ClearTarget();
    isAlive = false;
    auto* body = Object().GetComponent<engine::Body2D>();
    // Taken once, on the first tick of the death. On a later tick the position would be further
    // down the drop, and the gravity scale would read 4, the dying value set below, which Revive
    // would then restore.
    if (!setBeforeDiePos) {
        beforeDiePos = Object().Position();
        beforeDieGravityScale = body ? body->GravityScale() : 0;
        ++dieCounter;
        StoreDieCounter();
        setBeforeDiePos = true;
    }
    if (body) body->SetGravityScale(kDyingGravityScale);
}

void PlayerHealth::DiedFiveTimes() {
    if (dieCounter < kDeathsPerForcedVideo) return;
    if (adsManager) adsManager->ShowRewardedAd();
    // Set back even when there is no adsManager, and stored at once, so the count starts again
    // from 0 in the next run too.
    dieCounter = 0;
    StoreDieCounter();
}

void PlayerHealth::StoreDieCounter() {
    GetRuntime().Settings().SetInt(kDieCounterKey, dieCounter);
}

// Waits as a routine so that the drop is seen before the panel covers it; the advert is asked for
// before the panel is shown.
engine::Routine PlayerHealth::DiePanelOpen() {
    co_await engine::Wait(kDiePanelDelay);
    if (adsManager) adsManager->ShowFullScreenAd();
    SetShown(DiePanel, true);
    SetShown(controllersPanel, false);
}

void PlayerHealth::Revive() {
    engine::Log("Revive");
    SetShown(DiePanel, false);
    if (followCamera) followCamera->SetTarget(&Object());
    SetShown(controllersPanel, true);

    isAlive = true;
    diePanel = false;
    // Clearing this lets the next death record its own place and gravity scale.
    setBeforeDiePos = false;
    if (playerMovement) {
        playerMovement->SetEnabled(true);
        playerMovement->canMove = true;
    }
    if (auto* collider = Object().GetComponent<engine::Collider2D>()) collider->SetTrigger(false);
    auto* body = Object().GetComponent<engine::Body2D>();
    // Relies on PlayerDie having recorded the scale for this death.
    if (body) body->SetGravityScale(beforeDieGravityScale);

    if (anim) anim->Play("PlayerIdle");
    health = kReviveHealth;
    // The speed gathered in the drop is cleared, or he would go on falling with it from the revive
    // point.
    if (body) body->SetVelocity({0, 0});
    engine::Log("Unda gaaqros");

    // Comes after the physics state is restored, since he has been dropping since his death and
    // must be brought back from wherever he is now.
    Object().SetPosition(RevivePosition());
}

// A unit above where he died, else where he died, else at the house: a death in the air
// under a platform must not put him back inside it. After a fall out of the level, the house.
engine::Vec3 PlayerHealth::RevivePosition() const {
    engine::Vec3 died = beforeDiePos;
    engine::Vec3 house = houseScript ? houseScript->Object().Position() : Object().Position();
    // Uses the same bound as the frame tick, so a death by falling out goes to the house and never
    // back into the drop.
    if (died.y <= kFallenOutY) return house;
    // What he stands on is what he must not be put inside.
    engine::LayerMask solid = playerMovement ? playerMovement->mask : engine::LayerMask{};
    // The order is the preference: after a death at (3, 2) it tries (3, 3), then (3, 2), and takes
    // the first where the body fits.
    for (engine::Vec3 at : {died + engine::Vec3{0, 1, 0}, died}) {
        if (HeroFitsAt(Object(), at.XY(), solid)) return at;
    }
    // Without a house the variable holds only his present position, so the point above the death
    // is used even though he did not fit there.
    return houseScript ? house : died + engine::Vec3{0, 1, 0};
}

void PlayerHealth::Heal(float heal) {
    engine::Vec3 above = Object().Position() + engine::Vec3{0, kHealNumberHeight, 0};
    std::string text = engine::FormatGeneral(std::trunc(heal));
    if (engine::SceneObject* number =
            SpawnDamageNumber(GetScene(), damageText, text, kHealGreen, above)) {
        EnlargeNumber(*number, kHealNumberScale, true);
    }
    // The whole amount is added although the number shown is cut: 12.7 shows 12. Anything above
    // maxHealth is taken off in the frame tick, not here.
    health += heal;
}

void PlayerHealth::DamageEffect(float seconds) {
    if (playerMovement) playerMovement->canMove = false;
    StartRoutine(WaitDamageEffect(seconds));
}

engine::Routine PlayerHealth::WaitDamageEffect(float seconds) {
    co_await engine::Wait(seconds);
    // During a slide canMove has to stay false, or PlayerMove would overwrite the slide's speed;
    // stopSlidinTouch gives steering back instead.
    if (playerMovement && !playerMovement->isSliding) playerMovement->canMove = true;
}

}  // namespace game
