/*
 * Takes the held gun's numbers into the bullet at each activation, draws one damage value from
 * them and passes the result on at a trigger contact. ResolveBulletHit does the work of the hit
 * and switches the object off; the timer started on activation does the same for a bullet that met
 * nothing.
 */
#include "projectiles/brul_yellow_bullet_script.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "projectiles/bullet_hit.hpp"
#include "projectiles/held_gun.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kBulletLife = 4;  // seconds a bullet that meets nothing flies

}  // namespace

void BrulYellowBulletScript::Describe(engine::Describer<BrulYellowBulletScript>& d) {
    d.Field("particles", &BrulYellowBulletScript::particles);
    d.Field("damageText", &BrulYellowBulletScript::damageText);
    d.Field("explosionParticle", &BrulYellowBulletScript::explosionParticle);
    d.Field("armorPrefab", &BrulYellowBulletScript::armorPrefab);
    d.State("damage", &BrulYellowBulletScript::damage);
    d.State("damageRandom1", &BrulYellowBulletScript::damageRandom1);
    d.State("damageRandom2", &BrulYellowBulletScript::damageRandom2);
    d.State("impactForce", &BrulYellowBulletScript::impactForce);
}

void BrulYellowBulletScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    rb = Object().GetComponent<engine::Body2D>();
    weaponManager = GetScene().FindComponent<WeaponManager>();
    StartRoutine(Disable());
    // Must come before the draw below, which reads the limits set here.
    CheckWeapon();
    // The upper limit is excluded: 3 and 6 give 3, 4 or 5.
    damage = GetRuntime().GetRandom().Range(damageRandom1, damageRandom2);
}

void BrulYellowBulletScript::CheckWeapon() {
    // With no gun held the fields keep what they had; a new bullet's 0 and 1 then draw a damage of
    // 0.
    if (Gun* gun = HeldGun(weaponManager.Get())) {
        speed = gun->speed;
        damageRandom1 = gun->damagerandom1;
        damageRandom2 = gun->damagerandom2;
        impactForce = gun->impactForce;
    }
}

void BrulYellowBulletScript::OnTriggerBegin(engine::Collider2D& other) {
    ResolveBulletHit(Object(), other,
                     {damage, impactForce, particles, damageText, explosionParticle, armorPrefab,
                      soundManager.Get(), true, rb ? rb->Velocity().x : 0.0f});
}

engine::Routine BrulYellowBulletScript::Disable() {
    co_await engine::Wait(kBulletLife);
    Object().SetActive(false);
}

}  // namespace game
