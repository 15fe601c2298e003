/*
 * Loads the held gun's damage and push speed on activation and hands them to a spawned explosion
 * at the first contact. The rocket itself lowers no health: MyExplosionScript on the spawned
 * object does that with the values written here. Contact and timeout both end in deactivation, but
 * only contact makes a blast.
 */
#include "projectiles/rocket_script.hpp"

#include "engine/core/scene.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "projectiles/held_gun.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

// The shake of a rocket's blast.
constexpr float kShakeAmplitude = 1;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeFrequency = 0.1f;

}  // namespace

void RocketScript::Describe(engine::Describer<RocketScript>& d) {
    d.Field("rocketDisableTime", &RocketScript::rocketDisableTime);
    // Required, as Explode dereferences both templates without a test.
    d.Field("explosionPrefab", &RocketScript::explosionPrefab, engine::Required());
    d.Field("explosionParticles", &RocketScript::explosionParticles, engine::Required());
    d.State("damage", &RocketScript::damage);
    d.State("explosionForce", &RocketScript::explosionForce);
}

void RocketScript::OnActivate() {
    cameraShake = GetScene().FindComponent<CameraShake>();
    rb = Object().GetComponent<engine::Body2D>();
    CheckWeapon();
    StartRoutine(Disable());
}

void RocketScript::CheckWeapon() {
    if (Gun* gun = HeldGun(GetScene().FindComponent<WeaponManager>())) {
        // Takes the lower limit as it is, with no random draw such as the yellow bullet makes.
        damage = gun->damagerandom1;
        explosionForce = gun->explosionForce;
    }
}

void RocketScript::OnTriggerBegin(engine::Collider2D& /*other*/) {
    Explode();
}

void RocketScript::Explode() {
    engine::Scene& scene = GetScene();
    engine::Vec3 at = Object().Position();
    scene.Spawn(*explosionParticles, at, 0);
    engine::SceneObject* blast = scene.Spawn(*explosionPrefab, at, 0);
    if (auto* explosion = blast->GetComponent<MyExplosionScript>()) {
        // Written straight after the spawn, since the explosion reads both fields when its trigger
        // meets something.
        explosion->damage = static_cast<float>(damage);
        explosion->explosionForce = explosionForce;
    }
    // Without a CameraShake in the scene the blast still happens and just the shake is left out.
    if (cameraShake) {
        cameraShake->ShakeAmplitude = kShakeAmplitude;
        cameraShake->ShakeElapsedTime = kShakeSeconds;
        cameraShake->ShakeFrequency = kShakeFrequency;
    }
    Object().SetActive(false);
}

engine::Routine RocketScript::Disable() {
    co_await engine::Wait(rocketDisableTime);
    Object().SetActive(false);
}

}  // namespace game
