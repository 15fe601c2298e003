/*
 * Resolves one bullet contact from effect to deactivation. The touched object's layer decides
 * whether a number appears, and its tag decides who loses health and how it is pushed. Bosses go
 * through HitBoss, which handles armour and its own number, while tagged enemies lose the full
 * damage here.
 */
#include "projectiles/bullet_hit.hpp"

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/number_format.hpp"
#include "projectiles/boss_hit.hpp"
#include "projectiles/damage_number.hpp"
#include "projectiles/hit_layers.hpp"
#include "shared/cues.hpp"
#include "ui/sound_manager_script.hpp"

namespace game {
namespace {

constexpr float kHitReaction = 0.3f;  // seconds an enemy stops walking when hit

// Picks the push direction along x: a bullet at 5 hitting a target at 3 gives -force, to the left.
// Equal positions push right.
float AwayFrom(float bulletX, float targetX, float force) {
    return bulletX > targetX ? -force : force;
}

}  // namespace

void ResolveBulletHit(engine::SceneObject& bullet, engine::Collider2D& other,
                      const BulletHit& hit) {
    engine::Scene& scene = bullet.GetScene();
    engine::Vec3 at = bullet.Position();
    // Comes before the layer test, so walls and other scenery show the effect too.
    if (hit.particles) scene.Spawn(*hit.particles, at, 0);
    if (hit.playHitCue) PlayCue(hit.soundManager, &SoundManagerScript::BULLETHIT);

    engine::SceneObject& target = other.Object();
    if (IsEnemyOrBoss(target)) {
        auto damage = static_cast<float>(hit.damage);
        // Needs both the tag and the component; a target missing either gets the plain white
        // number below.
        auto* boss = target.CompareTag("BOSS") ? target.GetComponent<BOSSHealth>() : nullptr;
        if (boss) {
            bool back = HitBoss(scene, target, *boss, at, damage,
                                {hit.explosionParticle, hit.armorPrefab, hit.damageText});
            if (back) PlayCue(hit.soundManager, &SoundManagerScript::BOSS1CRITICAL);
        } else {
            SpawnDamageNumber(scene, hit.damageText, "-" + engine::FormatGeneral(damage),
                              kDamageWhite, at);
        }
        bool walker = target.CompareTag("Gangsta") || target.CompareTag("Mavne");
        bool jumper = target.CompareTag("Tuntula");
        auto* health = (walker || jumper) ? target.GetComponent<TestHealth>() : nullptr;
        // An enemy without this component shows its number but takes neither damage nor
        // knock-back.
        if (health) {
            health->health -= damage;
            health->DamageEffect(kHitReaction);
            float vx = AwayFrom(at.x, target.Position().x, hit.impactForce);
            if (walker) {
                auto* walk = target.GetComponent<TestWalk>();
                // Replaces the whole velocity: with an impact force of 3, the walker leaves at 3
                // sideways and 3 upwards.
                if (walk && walk->rb) walk->rb->SetVelocity({vx, hit.impactForce});
            } else if (auto* body = target.GetComponent<engine::Body2D>()) {
                // Keeps the present vertical speed, so a jump under way carries on while the
                // sideways motion changes.
                body->SetVelocity({vx, body->Velocity().y});
            }
        }
    }
    bullet.SetActive(false);
}

}  // namespace game
