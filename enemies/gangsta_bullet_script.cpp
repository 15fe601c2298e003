/*
 * Turns a trigger contact into sound, damage, knock-back and an impact effect. HeroLink, filled on
 * activation, carries the effects on the hero; the collider hit serves only for its tag and
 * position.
 */
#include "enemies/gangsta_bullet_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kHitStun = 0.2f;  // seconds the hero cannot steer after a hit

}  // namespace

void GangstaBulletScript::Describe(engine::Describer<GangstaBulletScript>& d) {
    d.Field("pistolBulletThrow", &GangstaBulletScript::pistolBulletThrow);
    d.Field("damage", &GangstaBulletScript::damage);
    d.Field("pistolParticle", &GangstaBulletScript::pistolParticle, engine::Required());
}

void GangstaBulletScript::OnTriggerBegin(engine::Collider2D& other) {
    hero.Play(&CuePlayer::BULLETHIT);
    const engine::SceneObject& hit = other.Object();
    engine::Vec3 here = Object().Position();
    if (hit.CompareTag("Player")) {
        hero.Hurt(static_cast<float>(damage));
        hero.DamageEffect(kHitStun);
        // The throw points from bullet to hero: a bullet at x 3 and a hero at x 4 give (5, 5) with
        // the default value; equal x throws left.
        float away = here.x < hit.Position().x ? pistolBulletThrow : -pistolBulletThrow;
        hero.Throw({away, pistolBulletThrow});
    }
    GetScene().Spawn(*pistolParticle, here, 0);
    Object().SetActive(false);
}

}  // namespace game
