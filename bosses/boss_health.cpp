/*
 * Runs a boss's death as a sequence spread over frame ticks and keeps the health bar in step with
 * the hit points. A hit lowers the number and does nothing more; the next frame tick finds it at 0
 * or below and steps the death. Two flags and one timer hold the progress: explosion once, shaking
 * until the time is up, loot once. Dropping the loot deactivates the boss's object, so it comes
 * last.
 */
#include "bosses/boss_health.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "shared/cues.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

constexpr int kCoinDrop = 20;
constexpr int kKhinkaliDrop = 50;
constexpr float kExplosionHeight = 2;  // world units above the boss's position
constexpr float kFullBarScale = 2;     // fill x scale at full health

}  // namespace

void BOSSHealth::Describe(engine::Describer<BOSSHealth>& d) {
    d.Field("maxHealth", &BOSSHealth::maxHealth);
    d.Field("armor", &BOSSHealth::armor);
    d.Field("fill", &BOSSHealth::fill, engine::Required());
    d.Field("dieParticles", &BOSSHealth::dieParticles, engine::Required());
    d.Field("afterParticlesTimer", &BOSSHealth::afterParticlesTimer);
    d.Field("coinPrefabs", &BOSSHealth::coinPrefabs, engine::Required());
    d.Field("khinkaliPrefabs", &BOSSHealth::khinkaliPrefabs, engine::Required());
    d.State("health", &BOSSHealth::health);
    d.State("zero", &BOSSHealth::zero);
    d.State("canInstantiate", &BOSSHealth::canInstantiate);
    d.State("canInstantiateCoin", &BOSSHealth::canInstantiateCoin);
}

void BOSSHealth::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    cameraShake = GetScene().FindComponent<CameraShake>();
    health = maxHealth;
    anim = Object().GetComponent<engine::AnimController>();
}

void BOSSHealth::OnStart() {
    canInstantiateCoin = true;
}

void BOSSHealth::FrameTick() {
    if (health <= 0) DieStep();
    engine::Vec3 scale = fill->LocalScale();
    // At 30 of 120 hit points the fill gets x scale 0.5. The death step runs first because it
    // lifts an overkill value such as -15 back to 0; otherwise the bar would be mirrored for that
    // frame.
    scale.x = kFullBarScale * health / maxHealth;
    fill->SetLocalScale(scale);
}

void BOSSHealth::DieStep() {
    health = 0;
    if (canInstantiate) {
        engine::Vec3 at = Object().Position();
        GetScene().Spawn(*dieParticles, {at.x, at.y + kExplosionHeight, at.z}, 0);
        PlayCue(soundManager, &CuePlayer::BOSSEXPLODE);
        canInstantiate = false;
    }
    // The time is tested before it is added to, so with a timer of 0 the explosion and the loot
    // come in the same tick; otherwise the return holds the loot back.
    if (zero < afterParticlesTimer) {
        // Restarting the shake every frame keeps the camera going while the explosion plays.
        if (cameraShake) cameraShake->ShakeElapsedTime = cameraShake->ShakeDuration;
        zero += DeltaTime();
        return;
    }
    if (canInstantiateCoin) DropLoot();
}

void BOSSHealth::DropLoot() {
    PlayCue(soundManager, &CuePlayer::EXPLOSION);
    engine::Vec3 at = Object().Position();
    // A null template ends the loop at once, so that pickup is skipped and the rest of the death
    // goes on.
    for (int i = 0; coinPrefabs && i < kCoinDrop; ++i) GetScene().Spawn(*coinPrefabs, at, 0);
    for (int i = 0; khinkaliPrefabs && i < kKhinkaliDrop; ++i) {
        GetScene().Spawn(*khinkaliPrefabs, at, 0);
    }
    if (anim) anim->Play("Die");
    engine::Log("Die");
    if (auto* box = Object().GetComponent<engine::BoxCollider2D>()) box->SetTrigger(true);
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetKinematic(false);
    if (auto* circle = Object().GetComponent<engine::CircleCollider2D>()) circle->SetTrigger(true);
    canInstantiateCoin = false;
    Object().SetActive(false);
}

void BOSSHealthBar::FrameTick() {
    engine::Vec3 scale = Object().LocalScale();
    scale.x = 1;
    Object().SetLocalScale(scale);
}

}  // namespace game
