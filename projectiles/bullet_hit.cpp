/*
 * Turns one bullet contact into its effects: hit effect and cue first, then, if ShotTargetOf
 * accepts the object, damage and knock-back, and last the bullet's deactivation. A boss with
 * health goes through HitBoss; other accepted objects get a plain white number, and a regular
 * enemy with health is also hurt, stunned and pushed.
 */
#include "projectiles/bullet_hit.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/number_format.hpp"
#include "projectiles/boss_hit.hpp"
#include "projectiles/shot_target.hpp"
#include "shared/cues.hpp"
#include "shared/hit_observer.hpp"
#include "shared/victim.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

constexpr float kHitReaction = 0.3f;  // seconds an enemy stops walking when hit

// Signed x speed that drives the target off the bullet: with force 3, a bullet at x 5 and a target
// at 4 give -3. Equal positions push to the right.
float AwayFrom(float bulletX, float targetX, float force) {
    return bulletX > targetX ? -force : force;
}

}  // namespace

void ResolveBulletHit(engine::SceneObject& bullet, engine::Collider2D& other,
                      const BulletHit& hit) {
    engine::Scene& scene = bullet.GetScene();
    engine::Vec3 at = bullet.Position();
    const auto* body = bullet.GetComponent<engine::Body2D>();
    engine::Vec2 travel = body ? body->Velocity() : engine::Vec2{};
    if (hit.particles) scene.Spawn(*hit.particles, at, 0);
    if (hit.playHitCue) PlayCue(hit.soundManager, &CuePlayer::BULLETHIT);

    engine::SceneObject& target = other.Object();
    ShotTarget shot = ShotTargetOf(target);
    if (shot.hit) {
        auto damage = static_cast<float>(hit.damage);
        // A boss without a Victim fails this test and gets the number below but loses no health.
        if (shot.boss && shot.victim) {
            // The side is judged by the bullet's travel as its gun gave it (hit.travelX).
            bool back = HitBoss(scene, target, *shot.victim, at, damage,
                                {hit.explosionParticle, hit.armorPrefab, hit.damageText},
                                {"bullets", {hit.travelX, travel.y}});
            if (back) PlayCue(hit.soundManager, &CuePlayer::BOSS1CRITICAL);
        } else {
            SpawnDamageNumber(scene, hit.damageText, "-" + engine::FormatGeneral(damage),
                              kDamageWhite, at);
        }
        if (!shot.boss && shot.victim) {
            shot.victim->TakeHit(
                {.amount = damage, .source = "bullets", .from = at.XY(), .travel = travel});
            shot.victim->DamageEffect(kHitReaction);
            // A jumper is pushed sideways only; every other enemy up and away.
            float vx = AwayFrom(at.x, target.Position().x, hit.impactForce);
            if (auto* body = target.GetComponent<engine::Body2D>()) {
                bool jumper = target.CompareTag("Tuntula");
                // SetVelocity replaces the whole velocity, so a jumper's own y is handed back: vx
                // 3 and y 5 give 3 sideways and 5 up.
                body->SetVelocity({vx, jumper ? body->Velocity().y : hit.impactForce});
            }
        }
    }
    bullet.SetActive(false);
}

}  // namespace game
