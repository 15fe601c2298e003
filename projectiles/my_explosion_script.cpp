/*
 * Applies a blast to what enters its trigger while it is active. OnTriggerBegin asks ShotTargetOf
 * first and sends enemies and bosses to HitEnemy, the Player layer to HitHero; both get their push
 * from PushDirection times explosionForce. That force is shared state which HitEnemy lowers, so
 * the order of contacts changes how hard later targets fly. The routine started in OnStart ends
 * the blast by deactivating the object.
 */
#include "projectiles/my_explosion_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/number_format.hpp"
#include "projectiles/boss_hit.hpp"
#include "projectiles/shot_target.hpp"
#include "shared/cues.hpp"
#include "shared/hit_observer.hpp"
#include "shared/layers.hpp"
#include "shared/victim.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

constexpr float kBossForceCut = 10;   // each boss contact divides the force by this
constexpr float kHeroStun = 1;        // seconds without steering
constexpr float kHeroLiftTarget = 4;  // the hero is thrown toward a point this far above him

}  // namespace

void MyExplosionScript::Describe(engine::Describer<MyExplosionScript>& d) {
    d.Field("disableTime", &MyExplosionScript::disableTime);
    d.Field("damagePlayer", &MyExplosionScript::damagePlayer);
    d.Field("bossExplosionParticle", &MyExplosionScript::bossExplosionParticle);
    d.Field("armorPrefab", &MyExplosionScript::armorPrefab);
    d.Field("damageText", &MyExplosionScript::damageText);
    d.State("explosionForce", &MyExplosionScript::explosionForce);
    d.State("damage", &MyExplosionScript::damage);
    d.State("expDir", &MyExplosionScript::expDir);
}

void MyExplosionScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    // Cleared so that an object switched on again can hit the hero once more.
    heroHit_ = false;
}

void MyExplosionScript::OnStart() {
    PlayCue(soundManager, &CuePlayer::EXPLOSION);
    StartRoutine(DisableExplosion());
}

void MyExplosionScript::OnTriggerBegin(engine::Collider2D& other) {
    engine::SceneObject& target = other.Object();
    ShotTarget shot = ShotTargetOf(target);
    if (shot.hit) {
        HitEnemy(target, shot);
    } else if (OnLayer(target, "Player")) {
        HitHero(target);
    }
}

void MyExplosionScript::HitEnemy(engine::SceneObject& target, const ShotTarget& shot) {
    engine::Scene& scene = GetScene();
    engine::Vec3 at = Object().Position();
    if (shot.boss && shot.victim) {
        // Cut before the push below, so the boss that causes it already gets the weaker one: 20
        // becomes 2 for him and for whatever is touched later, and 0.2 after a second boss
        // contact.
        explosionForce /= kBossForceCut;
        HitBoss(scene, target, *shot.victim, at, damage,
                {bossExplosionParticle, armorPrefab, damageText}, {"explosion"});
    } else {
        SpawnDamageNumber(scene, damageText, "-" + engine::FormatGeneral(damage), kDamageWhite, at);
    }
    if (auto* body = target.GetComponent<engine::Body2D>()) {
        body->SetVelocity(PushDirection(target.Position().XY()) * explosionForce);
        // Bosses are left out because HitBoss has already dealt with their hit.
        if (!shot.boss && shot.victim)
            shot.victim->TakeHit({.amount = damage, .source = "explosion", .from = at.XY()});
    }
}

// The hero's health is the Victim on his root; the blast may touch any of his colliders.
void MyExplosionScript::HitHero(engine::SceneObject& hero) {
    auto* health = hero.GetComponentInParent<Victim>();
    // Leaves before the stun and the throw too, so a second collider of the hero repeats neither.
    if (!health || heroHit_) return;
    heroHit_ = true;
    engine::SceneObject& root = health->Object();
    health->DamageEffect(kHeroStun);
    if (auto* body = root.GetComponent<engine::Body2D>()) {
        engine::Vec3 p = root.Position();
        // The raised target gives lift even on level ground: a blast at (0, 0) and a hero at (3,
        // 0) aim at (3, 4), direction (0.6, 0.8), so force 10 throws him at (6, 8).
        body->SetVelocity(PushDirection({p.x, p.y + kHeroLiftTarget}) * explosionForce);
    }
    engine::Vec2 from = Object().Position().XY();
    if (Object().CompareTag("Glove"))
        health->TakeHit({.amount = damage, .source = "glove", .from = from});
    if (damagePlayer) health->TakeHit({.amount = damage, .source = "explosion", .from = from});
}

engine::Vec2 MyExplosionScript::PushDirection(engine::Vec2 to) {
    engine::Vec2 dir = (to - Object().Position().XY()).Normalized();
    // An object right at the centre has no direction away from it: it goes straight up
    // rather than not at all.
    if (dir.x == 0 && dir.y == 0) dir = {0, 1};
    expDir = {dir.x, dir.y, 0};
    return dir;
}

engine::Routine MyExplosionScript::DisableExplosion() {
    co_await engine::Wait(disableTime);
    Object().SetActive(false);
}

}  // namespace game
