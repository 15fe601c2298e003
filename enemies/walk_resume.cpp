/*
 * Lets a walker move again after a delay, using one flag as a latch: ground contact sets it, and
 * starting the routine clears it, so calls repeated every tick start only one routine per landing.
 */
#include "enemies/walk_resume.hpp"

#include "enemies/test_walk.hpp"
#include "engine/core/scene_object.hpp"
#include "shared/layers.hpp"

namespace game {
namespace {

constexpr float kResumeDelay = 1.5f;  // seconds from the decision to walking again

}  // namespace

void WalkResume::Describe(engine::Describer<WalkResume>& d) {
    d.State("canmoveCoroutineWaiter", &WalkResume::canmoveCoroutineWaiter);
}

void WalkResume::OnTriggerBegin(engine::Collider2D& other) {
    if (OnLayer(other.Object(), "Ground")) canmoveCoroutineWaiter = true;
}

void WalkResume::ResumeWalkWhenGrounded(TestWalk& walk) {
    if (!walk.isGrounded || !canmoveCoroutineWaiter) return;
    StartRoutine(WaitForMove(&walk));
    canmoveCoroutineWaiter = false;
}

engine::Routine WalkResume::WaitForMove(engine::Ref<TestWalk> walk) {
    co_await engine::Wait(kResumeDelay);
    // The walker is held by Ref and tested after the wait, since it may be gone by then.
    if (walk) walk->canMove = true;
}

}  // namespace game
