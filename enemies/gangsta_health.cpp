/*
 * Watches the hit points each frame tick and carries out the death once, then deactivates the
 * object after a delay. Both the death and a hit stop the walking through the canMove flag of
 * GangstaWalk, which WaitForMove raises again after a hit.
 */
#include "enemies/gangsta_health.hpp"

#include "enemies/enemy_death.hpp"
#include "enemies/gangsta_walk.hpp"
#include "engine/core/scene_object.hpp"

namespace game {
namespace {

constexpr int kCoinDrop = 6;          // coins left where it dies
constexpr float kDisableDelay = 5;    // seconds from death to deactivation
constexpr float kHitStopTime = 0.2f;  // seconds without walking after a hit

}  // namespace

void GangstaHealth::Describe(engine::Describer<GangstaHealth>& d) {
    d.Field("maxHealth", &GangstaHealth::maxHealth);
    d.Field("coins", &GangstaHealth::coins);
    d.State("health", &GangstaHealth::health);
    d.State("isAlive", &GangstaHealth::isAlive);
    d.Operation("DamageEffect", &GangstaHealth::DamageEffect);
}

void GangstaHealth::OnCreate() {
    isAlive = true;
    gangstaWalk = Object().GetComponent<GangstaWalk>();
    anim = Object().GetComponent<engine::AnimController>();
}

void GangstaHealth::OnStart() {
    // health is 0 until this runs, and GangstaDie counts 0 as dead, so it must come before the
    // first FrameTick.
    health = maxHealth;
}

void GangstaHealth::FrameTick() {
    if (isAlive) GangstaDie();
}

void GangstaHealth::GangstaDie() {
    if (health > 0) return;
    if (gangstaWalk) gangstaWalk->canMove = false;
    FallDead(Object(), anim.Get(), coins, kCoinDrop);
    StartRoutine(WaitForDisable());
    // Without this, FrameTick would enter the death again on the next tick and drop six more
    // coins.
    isAlive = false;
}

engine::Routine GangstaHealth::WaitForDisable() {
    co_await engine::Wait(kDisableDelay);
    Object().SetActive(false);
}

void GangstaHealth::DamageEffect() {
    if (gangstaWalk) gangstaWalk->canMove = false;
    StartRoutine(WaitForMove());
}

engine::Routine GangstaHealth::WaitForMove() {
    co_await engine::Wait(kHitStopTime);
    if (gangstaWalk) gangstaWalk->canMove = true;
}

}  // namespace game
