/*
 * Aims and fires the first boss's gun, one step for each call of Shoot. A step picks the sweep
 * direction, turns the gun, fires if the shootDelay flag is up, and adds the frame's time to the
 * re-facing timer. Firing lowers the flag and ShootDelay raises it again after shootDelaySec.
 * Turning the boss himself is left to BOSS1Script.
 */
#include "bosses/boss1_shoot_script.hpp"

#include <cmath>

#include "bosses/boss1_script.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_state.hpp"
#include "engine/physics/body_2d.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kSweepSpeed = 30;  // degrees per second

// Brings an angle into 0 up to 360. fmod keeps the sign of its input, so -60 stays -60 there and
// the added 360 makes it 300.
float Degrees360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

void BOSS1ShootScript::Describe(engine::Describer<BOSS1ShootScript>& d) {
    d.Field("bulletPrefab", &BOSS1ShootScript::bulletPrefab, engine::Required());
    d.Field("bulletPos", &BOSS1ShootScript::bulletPos, engine::Required());
    d.Field("bulletSpeed", &BOSS1ShootScript::bulletSpeed);
    d.Field("recoil", &BOSS1ShootScript::recoil);
    d.Field("shootDelaySec", &BOSS1ShootScript::shootDelaySec);
    d.Field("offset", &BOSS1ShootScript::offset);
    d.Field("shootParticles", &BOSS1ShootScript::shootParticles, engine::Required());
    d.Field("coolDownParticles", &BOSS1ShootScript::coolDownParticles, engine::Required());
    d.Field("turnAroundTimer", &BOSS1ShootScript::turnAroundTimer);
    d.State("quatDown", &BOSS1ShootScript::quatDown);
    d.State("shootDelay", &BOSS1ShootScript::shootDelay);
    d.State("zero", &BOSS1ShootScript::zero);
    d.Operation("Shoot", &BOSS1ShootScript::Shoot);
}

void BOSS1ShootScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    boss1Script = GetScene().FindComponent<BOSS1Script>();
}

void BOSS1ShootScript::FrameTick() {
    // Each call is a full step, so one made here in the same frame as the shoot state's sweeps the
    // gun twice as far and counts the time twice.
    if (GetRuntime().DebugKeys() && GetRuntime().Input().GetKey(engine::Key::E)) Shoot();
}

void BOSS1ShootScript::ShootWaving(float rotate) {
    Object().SetRotation(Object().Rotation() + rotate * DeltaTime());
}

void BOSS1ShootScript::Shoot() {
    const engine::SceneObject* boss = GetScene().FindByTag("BOSS");
    float facing = boss ? boss->LocalScale().x : 1;
    float a = Degrees360(Object().Rotation());
    float upper = facing >= 0 ? 120.0f : 300.0f;
    float lower = facing >= 0 ? 55.0f : 240.0f;
    // Between the two limits quatDown keeps its value, which is what makes the gun swing back and
    // forth. Facing right, it rises to 120, then sinks until it reaches 55, then rises again.
    if (a >= upper) quatDown = true;
    if (a <= lower) quatDown = false;
    ShootWaving(quatDown ? -kSweepSpeed : kSweepSpeed);

    if (shootDelay) {
        // Read again after the sweep, so that the bullet leaves at the angle the gun has now.
        float z = Degrees360(Object().Rotation());
        PlayCue(soundManager, &CuePlayer::BOSS1SHOOT);
        engine::Vec3 muzzle = bulletPos->Position();
        float r = GetRuntime().GetRandom().Range(-recoil, recoil);
        float angle = z + 90 + r;
        engine::SceneObject* bullet = GetScene().Spawn(*bulletPrefab, muzzle, angle);
        if (auto* body = bullet ? bullet->GetComponent<engine::Body2D>() : nullptr) {
            // The bullet's rotation applied to (-1, 0): it flies out of the barrel.
            float rad = angle * engine::kDegToRad;
            // With the gun at 90 and no recoil, angle is 180 and the bullet flies right at
            // bulletSpeed; with the gun at 270, angle is 360 and it flies left.
            body->SetVelocity({-std::cos(rad) * bulletSpeed, -std::sin(rad) * bulletSpeed});
        }
        StartRoutine(ShootDelay());
        shootDelay = false;
        GetScene().Spawn(*shootParticles, muzzle, z + offset);
    }

    // Only calls of Shoot advance this, so time between firing phases does not count and a
    // part-run interval carries over to the next phase.
    zero += DeltaTime();
    if (zero >= turnAroundTimer) {
        if (boss1Script) StartRoutine(boss1Script->ChangeDir(0));
        zero = 0;
    }
}

engine::Routine BOSS1ShootScript::ShootDelay() {
    co_await engine::Wait(shootDelaySec);
    shootDelay = true;
}

}  // namespace game
