/*
 * Puts a lightning bolt back in its place on each activation and handles its impact on contact.
 * The damage is read from the third boss's shooting script at the moment of the hit, so a change
 * there needs no copying to the bolt.
 */
#include "bosses/lightning_script.hpp"

#include "bosses/boss3_shoot_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "shared/hit_observer.hpp"
#include "shared/layers.hpp"
#include "shared/victim.hpp"

namespace game {

void LightningScript::Describe(engine::Describer<LightningScript>& d) {
    d.Field("particles", &LightningScript::particles, engine::Required());
}

void LightningScript::OnCreate() {
    // Taken at creation, before an impact can move the bolt, and in local space so that the strike
    // follows its parent.
    placement = Object().LocalPosition();
}

void LightningScript::OnActivate() {
    boss3ShotScript = GetScene().FindComponent<BOSS3ShootScript>();
    // The impact of the last strike may have pushed the bolt: each strike comes down where
    // it was placed.
    Object().SetLocalPosition(placement);
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetVelocity({0, 0});
}

void LightningScript::OnCollisionBegin(const engine::Collision2D& collision) {
    engine::Log("Particle");
    for (engine::Vec2 point : collision.points)
        GetScene().Spawn(*particles, {point.x, point.y, 0}, 0);
    // Any contact spends the strike, even one with the ground, so this comes before the test for
    // the hero.
    if (auto* box = Object().GetComponent<engine::BoxCollider2D>()) box->SetTrigger(true);
    engine::SceneObject* other = collision.otherObject;
    if (!other || !OnLayer(*other, "Player") || !boss3ShotScript) return;
    if (auto* health = other->GetComponentInParent<Victim>()) {
        health->TakeHit({.amount = boss3ShotScript->damage,
                         .source = "lightning",
                         .from = Object().Position().XY()});
    }
}

}  // namespace game
