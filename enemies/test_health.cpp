/*
 * Watches hit points that others lower from outside and turns the loss into a single death. The
 * frame tick checks for death while isAlive holds; dying drops the coins, starts the timed
 * deactivation and clears isAlive, which TestWalk also reads to stop walking.
 */
#include "enemies/test_health.hpp"

#include "enemies/enemy_death.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {
namespace {

constexpr float kFallenOutY = -5;   // world y at which an enemy has left the level
constexpr float kDisableDelay = 5;  // seconds from death to deactivation

}  // namespace

void TestHealth::Describe(engine::Describer<TestHealth>& d) {
    d.Field("maxHealth", &TestHealth::maxHealth, engine::Positive());
    d.Field("coinAmountR1", &TestHealth::coinAmountR1, engine::NonNegative());
    d.Field("coinAmountR2", &TestHealth::coinAmountR2, engine::NonNegative());
    d.Field("coin", &TestHealth::coin);
    d.State("health", &TestHealth::health);
    d.State("isAlive", &TestHealth::isAlive);
    d.State("coinAmount", &TestHealth::coinAmount);
    d.Operation("DamageEffect", &TestHealth::DamageEffect);
}

void TestHealth::OnCreate() {
    isAlive = true;
    testWalk = Object().GetComponent<TestWalk>();
    anim = Object().GetComponent<engine::AnimController>();
}

void TestHealth::OnActivate() {
    // The integer draw leaves out the upper bound: 2 and 5 give 2, 3 or 4 coins.
    coinAmount = GetRuntime().GetRandom().Range(coinAmountR1, coinAmountR2);
}

void TestHealth::OnStart() {
    // Has to happen before the first frame tick, because isAlive is already true and a health of 0
    // would count as death.
    health = maxHealth;
}

void TestHealth::FrameTick() {
    if (isAlive) Die();
}

void TestHealth::Die() {
    if (!(health <= 0 || Object().Position().y <= kFallenOutY)) return;
    // TestWalk rewrites canMove on its frame tick, so the lasting stop comes from isAlive below.
    if (testWalk) testWalk->canMove = false;
    FallDead(Object(), anim.Get(), coin, coinAmount);
    StartRoutine(WaitForDisable());
    // Keeps FrameTick from calling Die again, which would drop the coins and start the timer a
    // second time. Die itself does not check the flag.
    isAlive = false;
}

engine::Routine TestHealth::WaitForDisable() {
    co_await engine::Wait(kDisableDelay);
    Object().SetActive(false);
}

void TestHealth::DamageEffect(float time) {
    if (testWalk) testWalk->canMove = false;
    StartRoutine(WaitForMove(time));
}

engine::Routine TestHealth::WaitForMove(float time) {
    co_await engine::Wait(time);
    // This too lasts until TestWalk's next frame tick, which sets canMove from the range again.
    if (testWalk && testWalk->isGrounded) testWalk->canMove = true;
}

}  // namespace game
