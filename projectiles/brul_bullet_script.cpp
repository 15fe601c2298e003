/*
 * Flies a bullet in a straight line along its aim and hands its first contact to ResolveBulletHit.
 * Activation draws the damage and starts the timer, FrameTick moves the bullet, and whichever
 * comes first, contact or timeout, ends the flight.
 */
#include "projectiles/brul_bullet_script.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "projectiles/bullet_hit.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kBulletLife = 4;  // seconds a bullet that meets nothing flies

}  // namespace

void BrulBulletScript::Describe(engine::Describer<BrulBulletScript>& d) {
    d.Field("damageRandom1", &BrulBulletScript::damageRandom1);
    d.Field("damageRandom2", &BrulBulletScript::damageRandom2);
    d.Field("impactForce", &BrulBulletScript::impactForce);
    d.Field("speed", &BrulBulletScript::speed);
    d.Field("particles", &BrulBulletScript::particles);
    d.Field("damageText", &BrulBulletScript::damageText);
    d.Field("explosionParticle", &BrulBulletScript::explosionParticle);
    d.Field("armorPrefab", &BrulBulletScript::armorPrefab);
    d.State("damage", &BrulBulletScript::damage);
}

void BrulBulletScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    StartRoutine(Disable());
    // Drawn once per activation, so the damage is settled before any contact. Bounds of 3 and 6
    // give 3, 4 or 5.
    damage = GetRuntime().GetRandom().Range(damageRandom1, damageRandom2);
}

engine::Vec2 BrulBulletScript::Heading() const {
    // The local -y axis: the arm hangs down at rotation 0, so this is where it aims.
    engine::Vec2 right = Object().Right();
    // Turns the right vector a quarter clockwise: (1, 0) at rotation 0 becomes (0, -1), and (0, 1)
    // at 90 degrees becomes (1, 0).
    return {right.y, -right.x};
}

void BrulBulletScript::FrameTick() {
    engine::Vec2 down = Heading();
    // Scaling by frame time keeps the speed independent of frame rate: 20 units/s over 0.05 s
    // moves 1 unit.
    float step = speed * DeltaTime();
    Object().SetPosition(Object().Position() + engine::Vec3{down.x * step, down.y * step, 0});
}

void BrulBulletScript::OnTriggerBegin(engine::Collider2D& other) {
    // The values are matched by position, so their order must follow the target struct. The last
    // one is the signed x velocity, negative for a shot flying left.
    ResolveBulletHit(Object(), other,
                     {damage, impactForce, particles, damageText, explosionParticle, armorPrefab,
                      soundManager.Get(), false, Heading().x * speed});
}

engine::Routine BrulBulletScript::Disable() {
    co_await engine::Wait(kBulletLife);
    Object().SetActive(false);
}

}  // namespace game
