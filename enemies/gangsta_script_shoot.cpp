/*
 * Aims the gun arm first and fires second on each frame tick, so a shot uses the angle just set.
 * Range, walking and readiness live on the TestWalk found on activation: Shoot reads inRange,
 * clears canMove, and lowers canShoot as its cooldown flag, which WaitForShoot raises again.
 */
#include "enemies/gangsta_script_shoot.hpp"

#include "enemies/aim.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "shared/cues.hpp"
#include "shared/hero_link.hpp"

namespace game {
namespace {

// The arm's art hangs 4 degrees short of straight down at rest; bullets leave along the arm.
constexpr float kArmOffset = 86;

}  // namespace

void GangstaScriptShoot::Describe(engine::Describer<GangstaScriptShoot>& d) {
    d.Include<WalkResume>();
    d.Field("shootDelay", &GangstaScriptShoot::shootDelay);
    d.Field("recoil", &GangstaScriptShoot::recoil);
    d.Field("bullet", &GangstaScriptShoot::bullet);
    d.Field("bulletPos", &GangstaScriptShoot::bulletPos);
    d.Field("shootParticles", &GangstaScriptShoot::shootParticles);
    d.Field("bulletSpeed", &GangstaScriptShoot::bulletSpeed);
    d.State("rotation", &GangstaScriptShoot::rotation);
}

void GangstaScriptShoot::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    testWalk = Object().GetComponentInParent<TestWalk>();
}

void GangstaScriptShoot::OnStart() {
    player = FindHero(GetScene());
}

void GangstaScriptShoot::FrameTick() {
    GangstaAim();
    Shoot();
}

void GangstaScriptShoot::GangstaAim() {
    if (!player) return;
    rotation = AimDegrees(Object().Position(), player->Position()) + kArmOffset;
    SetArmRotation(Object(), rotation);
}

void GangstaScriptShoot::Shoot() {
    if (!testWalk) return;
    if (!testWalk->inRange) {
        ResumeWalkWhenGrounded(*testWalk);
        return;
    }
    testWalk->canMove = false;
    // Without a muzzle point the gunman still stands, but there is no cue, shot or cooldown;
    // without a bullet template the cue and cooldown still happen.
    if (!testWalk->canShoot || !bulletPos) return;
    PlayCue(soundManager, &CuePlayer::PISTOL);
    float armAngle = ArmRotation(Object());
    if (bullet) {
        float spread = GetRuntime().GetRandom().Range(-recoil, recoil);
        // The quarter turn converts the arm's angle to the flight direction: an arm at 116 gives
        // 26, and a recoil of 3 spreads that over 23 to 29.
        tempMyBullet = GetScene().Spawn(*bullet, bulletPos->Position(), armAngle - 90 + spread);
        if (auto* body = tempMyBullet->GetComponent<engine::Body2D>()) {
            body->SetVelocity(tempMyBullet->Right() * bulletSpeed);
        }
    }
    if (shootParticles) GetScene().Spawn(*shootParticles, bulletPos->Position(), armAngle);
    StartRoutine(WaitForShoot());
    testWalk->canShoot = false;
}

engine::Routine GangstaScriptShoot::WaitForShoot() {
    co_await engine::Wait(shootDelay);
    // The walker may be gone by the end of the wait, hence the second check.
    if (testWalk) testWalk->canShoot = true;
}

}  // namespace game
