/*
 * Waits out a fuse and then replaces this object with a blast that carries the strength of the gun
 * in hand. OnStart copies the gun's values first and then starts the Explode routine, which spawns
 * the effects, passes the values on and switches the object off.
 */
#include "projectiles/brul_explosive_bullet_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "projectiles/held_gun.hpp"
#include "projectiles/my_explosion_script.hpp"

namespace game {

void brulExplosiveBulletScript::Describe(engine::Describer<brulExplosiveBulletScript>& d) {
    d.Field("explosionTime", &brulExplosiveBulletScript::explosionTime);
    d.Field("explosionPrefab", &brulExplosiveBulletScript::explosionPrefab, engine::Required());
    // Both templates are marked required because Explode dereferences them without a test.
    d.Field("explosionParticles", &brulExplosiveBulletScript::explosionParticles,
            engine::Required());
    d.State("damage", &brulExplosiveBulletScript::damage);
    d.State("explosionForce", &brulExplosiveBulletScript::explosionForce);
}

void brulExplosiveBulletScript::OnStart() {
    CheckWeapon();
    StartRoutine(Explode());
}

void brulExplosiveBulletScript::CheckWeapon() {
    // The values are copied at the start, so changing weapons during the fuse does not alter the
    // blast. With no gun held, both fields keep what they had.
    if (Gun* gun = HeldGun(GetScene().FindComponent<WeaponManager>())) {
        damage = static_cast<float>(gun->damagerandom1);
        explosionForce = gun->explosionForce;
    }
}

engine::Routine brulExplosiveBulletScript::Explode() {
    co_await engine::Wait(explosionTime);
    engine::Scene& scene = GetScene();
    // Read after the wait, so the blast appears where the object is when the fuse ends, not where
    // it started.
    engine::Vec3 at = Object().Position();
    scene.Spawn(*explosionParticles, at, 0);
    engine::SceneObject* blast = scene.Spawn(*explosionPrefab, at, 0);
    if (auto* explosion = blast->GetComponent<MyExplosionScript>()) {
        explosion->explosionForce = explosionForce;
        explosion->damage = damage;
    }
    engine::Log("BUX");
    Object().SetActive(false);
}

}  // namespace game
