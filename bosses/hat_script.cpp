#include "bosses/hat_script.hpp"

#include <cmath>

#include "bosses/boss2_script.hpp"
#include "bosses/facing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "shared/hero_link.hpp"
#include "shared/hit_observer.hpp"
#include "shared/layers.hpp"
#include "shared/victim.hpp"

namespace game {
namespace {

constexpr float kTurnRate = 5;  // share of the remaining turn taken per second

}  // namespace

void HatScript::Describe(engine::Describer<HatScript>& d) {
    d.Field("goBackTime", &HatScript::goBackTime, engine::NonNegative());
    d.State("speed", &HatScript::speed);
    d.State("damage", &HatScript::damage);
    d.State("target", &HatScript::target);
}

void HatScript::OnActivate() {
    boss2Script = GetScene().FindComponent<BOSS2Script>();
    target = FindHero(GetScene());
    rb = Object().GetComponent<engine::Body2D>();
}

void HatScript::HatAim() {
    // Without a boss to catch it the hat would fly and bounce about the level for good,
    // hurting the hero long after the fight.
    if (returning_ && (!target || !target->ActiveInHierarchy())) {
        Object().SetActive(false);
        return;
    }
    if (!target) return;
    engine::Vec3 me = Object().Position();
    engine::Vec3 to = target->Position();
    float a = std::atan2(to.y - me.y, to.x - me.x) * engine::kRadToDeg;
    bool bossFacesRight = boss2Script && boss2Script->Object().LocalScale().x > 0;
    float heading = Object().Rotation();
    float rad = heading * engine::kDegToRad;
    engine::Vec2 forward{std::cos(rad), std::sin(rad)};
    float goal = a;
    engine::Vec3 scale = Object().LocalScale();
    if (bossFacesRight) {
        scale.x = 1;
    } else {
        // Here the art is mirrored, so its front points opposite to the rotation, and both flight
        // and goal shift by half a turn. A target straight to the left has a = 180, so goal is 0:
        // at rotation 0 the hat flies along (-1, 0).
        forward = -forward;
        goal = a - 180;
        scale.x = -1;
    }
    Object().SetLocalScale(scale);
    // The step length scales the speed: 500 at a step of 0.02 s gives 10 units per second.
    if (rb) rb->SetVelocity(forward * (speed * DeltaTime()));
    Object().SetRotation(TurnToward(heading, goal, DeltaTime() * kTurnRate));
}

void HatScript::OnCollisionBegin(const engine::Collision2D& collision) {
    if (!collision.otherObject || !OnLayer(*collision.otherObject, "Player")) return;
    engine::Log("Must Damage");
    auto* health = collision.otherObject->GetComponent<Victim>();
    if (!health || hurtThisPass_) return;
    // A bouncing hat meets a hero who stands still many times a second; it hurts him once
    // on its way out and once on its way back, and leaves him his steering in between.
    hurtThisPass_ = true;
    health->TakeHit({.amount = damage, .source = "hat", .from = Object().Position().XY()});
    health->DamageEffect(0.2f);
}

engine::Routine HatScript::GoBack() {
    co_await engine::Wait(goBackTime);
    returning_ = true;
    hurtThisPass_ = false;
    target = GetScene().FindByName("BOSS2");
    engine::Log(target ? target->Name() : std::string("null"));
}

}  // namespace game
