/*
 * Sorts each trigger contact by the tag of the object hit. Hero and ground both end the flight
 * through Stop, which deactivates the bullet and spawns the effect where it was; another tag
 * leaves it active.
 */
#include "enemies/mavne_bullet_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kHitStun = 0.2f;  // seconds the hero cannot steer after a hit

}  // namespace

void MavneBulletScript::Describe(engine::Describer<MavneBulletScript>& d) {
    d.Field("particles", &MavneBulletScript::particles, engine::Required());
    d.Field("damage", &MavneBulletScript::damage);
    d.Field("impactForce", &MavneBulletScript::impactForce);
}

void MavneBulletScript::OnTriggerBegin(engine::Collider2D& other) {
    hero.Play(&CuePlayer::BULLETHIT);
    const engine::SceneObject& hit = other.Object();
    if (hit.CompareTag("Player")) {
        hero.DamageEffect(kHitStun);
        if (engine::Body2D* body = hero.Body()) {
            // Only the sideways speed is replaced, so a falling hero keeps falling: with an
            // impactForce of 5, velocity (2, -3) becomes (5, -3) if he is right of the bullet and
            // (-5, -3) otherwise, equal x included.
            float push = hit.Position().x > Object().Position().x ? impactForce : -impactForce;
            body->SetVelocity({push, body->Velocity().y});
        }
        Stop();
        hero.Hurt(static_cast<float>(damage));
    } else if (hit.CompareTag("Ground")) {
        Stop();
    }
}

void MavneBulletScript::Stop() {
    Object().SetActive(false);
    GetScene().Spawn(*particles, Object().Position(), 0);
}

}  // namespace game
