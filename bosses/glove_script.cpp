/*
 * Flies a launched glove toward the hero and turns its first accepted contact into an explosion.
 * Activation finds the hero and starts the lifetime; the start call draws the damage and begins
 * the grace period against the boss. Physics steps then steer it until a contact or the end of the
 * lifetime deactivates the object. The damage and push are handed to the spawned explosion, since
 * the glove itself takes no hit points.
 */
#include "bosses/glove_script.hpp"

#include <cmath>

#include "bosses/facing.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "shared/hero_link.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

constexpr float kAimHeight = 1;            // the glove homes on this far above the hero
constexpr float kBossGraceSeconds = 0.2f;  // it leaves the boss's body untouched this long
// The shake of the glove's burst, as for a rocket.
constexpr float kShakeAmplitude = 1;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeFrequency = 0.1f;

}  // namespace

void GloveScript::Describe(engine::Describer<GloveScript>& d) {
    d.Field("rocketDisableTime", &GloveScript::rocketDisableTime, engine::NonNegative());
    d.Field("damageRandom1", &GloveScript::damageRandom1, engine::NonNegative());
    d.Field("damageRandom2", &GloveScript::damageRandom2, engine::NonNegative());
    d.Field("speed", &GloveScript::speed);
    d.Field("explosionForce", &GloveScript::explosionForce);
    d.Field("explosionPrefab", &GloveScript::explosionPrefab, engine::Required());
    d.Field("explosionParticles", &GloveScript::explosionParticles, engine::Required());
    d.Field("rotationSpeed", &GloveScript::rotationSpeed, engine::NonNegative());
    d.State("damage", &GloveScript::damage);
    d.State("canTouchBoss", &GloveScript::canTouchBoss);
}

void GloveScript::OnActivate() {
    cameraShake = GetScene().FindComponent<CameraShake>();
    rb = Object().GetComponent<engine::Body2D>();
    StartRoutine(Disable());
    target = FindHero(GetScene());
}

void GloveScript::OnStart() {
    StartRoutine(WaitToTouchBOSS());
    // The upper bound is left out: 10 and 15 give 10 to 14.
    damage = GetRuntime().GetRandom().Range(damageRandom1, damageRandom2);
}

void GloveScript::RocketAim() {
    if (!target) return;
    engine::Vec3 hero = target->Position();
    engine::Vec3 me = Object().Position();
    float goal = std::atan2(hero.y + kAimHeight - me.y, hero.x - me.x) * engine::kRadToDeg;
    // The step is a share of the remaining angle, so the turn slows as the glove lines up. With
    // rotationSpeed 5 and a 0.02 s step the share is 0.1: from 170 toward -170 degrees the short
    // way is +20, giving 172.
    float heading = TurnToward(Object().Rotation(), goal, rotationSpeed * DeltaTime());
    Object().SetRotation(heading);
    float rad = heading * engine::kDegToRad;
    // The velocity is replaced outright at each steering step, so the glove keeps its speed
    // whatever pushed it in between.
    if (rb) rb->SetVelocity(engine::Vec2{std::cos(rad), std::sin(rad)} * speed);
}

void GloveScript::OnTriggerBegin(engine::Collider2D& other) {
    // Anything not tagged "BOSS" sets the glove off at once, even during the grace period.
    if (!other.Object().CompareTag("BOSS") || canTouchBoss) Explode();
}

void GloveScript::Explode() {
    engine::Scene& scene = GetScene();
    engine::Vec3 at = Object().Position();
    scene.Spawn(*explosionParticles, at, 0);
    engine::SceneObject* blast = scene.Spawn(*explosionPrefab, at, 0);
    blast->SetTag("Glove");
    if (auto* explosion = blast->GetComponent<MyExplosionScript>()) {
        explosion->damage = static_cast<float>(damage);
        explosion->explosionForce = explosionForce;
    }
    if (cameraShake) {
        // These values overwrite a shake already running instead of adding to it.
        cameraShake->ShakeAmplitude = kShakeAmplitude;
        cameraShake->ShakeElapsedTime = kShakeSeconds;
        cameraShake->ShakeFrequency = kShakeFrequency;
    }
    Object().SetActive(false);
}

engine::Routine GloveScript::Disable() {
    co_await engine::Wait(rocketDisableTime);
    Object().SetActive(false);
}

engine::Routine GloveScript::WaitToTouchBOSS() {
    co_await engine::Wait(kBossGraceSeconds);
    canTouchBoss = true;
}

}  // namespace game
