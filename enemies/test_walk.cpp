/*
 * Keeps an enemy's range, facing and grounding up to date as flags that its weapons read, and
 * walks it by them. Frame ticks set the flags, physics ticks move the body. Grounding starts with
 * a trigger contact, is checked by a ray on a frame tick and takes effect after a delay.
 */
#include "enemies/test_walk.hpp"

#include "enemies/test_health.hpp"
#include "enemies/walker_rules.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"

namespace game {
namespace {

constexpr float kGroundRayLength = 0.5f;  // world units below the ground check point
constexpr float kGroundedDelay = 2;       // seconds on the ground before isGrounded

}  // namespace

void TestWalk::Describe(engine::Describer<TestWalk>& d) {
    d.Field("speed", &TestWalk::speed);
    d.Field("distanceRange1", &TestWalk::distanceRange1);
    d.Field("distanceRange2", &TestWalk::distanceRange2);
    d.Field("groundCheck", &TestWalk::groundCheck, engine::Required());
    d.State("distanceRange", &TestWalk::distanceRange);
    d.State("inRange", &TestWalk::inRange);
    d.State("canMove", &TestWalk::canMove);
    d.State("canShoot", &TestWalk::canShoot);
    d.State("isGrounded", &TestWalk::isGrounded);
    d.State("groundedCoroutineWaiter", &TestWalk::groundedCoroutineWaiter);
}

void TestWalk::OnActivate() {
    player = FindHero(GetScene());
    rb = Object().GetComponent<engine::Body2D>();
    anim = Object().GetComponent<engine::AnimController>();
    testHealth = Object().GetComponent<TestHealth>();
}

void TestWalk::OnStart() {
    canMove = true;
    canShoot = true;
    distanceRange = GetRuntime().GetRandom().Range(distanceRange1, distanceRange2);
}

void TestWalk::FrameTick() {
    CheckGround();
    CheckRange();
    ChangeDirections();
    // Derived afresh on each frame tick, after CheckRange, so a value written by a weapon or a hit
    // lasts only until this line runs again.
    canMove = !inRange;
}

void TestWalk::PhysicsTick() {
    // Only walking depends on being alive; a dead enemy still updates its range and facing. One
    // without a TestHealth, or tagged "Tuntula", does everything but walk.
    if (testHealth && testHealth->isAlive && !Object().CompareTag("Tuntula")) Walk();
}

void TestWalk::OnTriggerBegin(engine::Collider2D& other) {
    if (OnLayer(other.Object(), "Ground")) groundedCoroutineWaiter = true;
}

void TestWalk::CheckGround() {
    // One raised flag buys one check, since it is cleared whatever the ray finds. A check point at
    // y 1 finds ground down to y 0.5; a miss clears isGrounded at once, a hit sets it only after
    // the wait.
    if (groundedCoroutineWaiter) {
        if (GetScene().System<engine::PhysicsWorld>().RayHits(groundCheck->Position().XY(), {0, -1},
                                                              kGroundRayLength)) {
            StartRoutine(WaitForGrounded());
        } else {
            isGrounded = false;
        }
    }
    groundedCoroutineWaiter = false;
}

engine::Routine TestWalk::WaitForGrounded() {
    co_await engine::Wait(kGroundedDelay);
    isGrounded = true;
}

void TestWalk::CheckRange() {
    if (!player) return;
    inRange = HeroWithin(Object().Position(), player->Position(), distanceRange);
}

void TestWalk::ChangeDirections() {
    if (player) FaceToward(Object(), player->Position().x);
}

void TestWalk::Walk() {
    WalkTowardHero(Object(), rb.Get(), anim.Get(), canMove, player.Get(), speed * DeltaTime());
}

}  // namespace game
