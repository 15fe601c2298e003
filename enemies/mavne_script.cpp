/*
 * Fires rifle bursts by the walker's range flag. Out of range, MavneShoot only tries to let the
 * walker move again; in range it clears the walker's canMove and fires when canShoot is up. That
 * cooldown flag is this component's own, not the walker's, and WaitForShoot raises it after
 * shootDelay.
 */
#include "enemies/mavne_script.hpp"

#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr int kBurst = 3;  // bullets per burst

}  // namespace

void MavneScript::Describe(engine::Describer<MavneScript>& d) {
    d.Include<WalkResume>();
    d.Field("shootDelay", &MavneScript::shootDelay);
    d.Field("bullet", &MavneScript::bullet, engine::Required());
    d.Field("bulletPos", &MavneScript::bulletPos, engine::Required());
    d.Field("mavneRecoil", &MavneScript::mavneRecoil);
    d.Field("bulletSpeed", &MavneScript::bulletSpeed);
    d.Field("shootParticles", &MavneScript::shootParticles, engine::Required());
    d.State("canShoot", &MavneScript::canShoot);
}

void MavneScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    testWalk = Object().GetComponent<TestWalk>();
    testHealth = Object().GetComponent<TestHealth>();
}

void MavneScript::OnStart() {
    canShoot = true;
    canmoveCoroutineWaiter = true;
}

void MavneScript::MavneShoot() {
    if (!testWalk) return;
    if (!testWalk->inRange) {
        ResumeWalkWhenGrounded(*testWalk);
        return;
    }
    testWalk->canMove = false;
    if (!canShoot) return;
    PlayCue(soundManager, &CuePlayer::ASSAULTRIFLE);
    float facing = Object().LocalScale().x;
    float own = Object().Rotation();
    // The flash follows the facing: an enemy with no rotation of its own gives 90 when its x scale
    // is positive and -90 when it is negative.
    GetScene().Spawn(*shootParticles, bulletPos->Position(), own + (facing >= 0 ? 90 : -90));
    for (int i = 0; i < kBurst; ++i) {
        float spread = GetRuntime().GetRandom().Range(-mavneRecoil, mavneRecoil);
        tempMavneBullet = GetScene().Spawn(*bullet, bulletPos->Position(), own + spread);
        if (auto* body = tempMavneBullet->GetComponent<engine::Body2D>()) {
            // The bullet's rotation is not mirrored, so the sign of the scale picks the side. Its
            // size counts too: a scale of -1 at speed 10 gives 10 units per second backward along
            // Right(), a scale of 2 gives 20 forward.
            body->SetVelocity(tempMavneBullet->Right() * facing * bulletSpeed);
        }
    }
    StartRoutine(WaitForShoot());
    canShoot = false;
}

engine::Routine MavneScript::WaitForShoot() {
    co_await engine::Wait(shootDelay);
    canShoot = true;
}

}  // namespace game
