#include "bosses/boss4_shoot_script.hpp"

#include <cmath>

#include "bosses/boss4_script.hpp"
#include "bosses/facing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/cues.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"

namespace game {
namespace {

constexpr float kAimHeight = 1;      // the arm aims this far above the hero's origin
constexpr float kAimRate = 20;       // share of the turn made per second of steps
constexpr float kArmDown = 90;       // the arm's drawing hangs down at rotation 0
constexpr float kChargeSeconds = 2;  // from the start of a charge to the launch
constexpr float kReloadSeconds = 4;  // from the launch to the next glove on the arm

// The arm's rotation as drawn: its drawing hangs along its local -y axis at rotation 0, and
// a boss facing -x mirrors it, so the angle is read off and written through the world
// transform rather than summed from the parents' rotations.
float DrawnRotation(const engine::SceneObject& arm) {
    engine::Vec2 along = arm.WorldTransform().ApplyVector({0, -1});
    return std::atan2(along.y, along.x) * engine::kRadToDeg + kArmDown;
}

void SetDrawnRotation(engine::SceneObject& arm, float degrees) {
    float rad = (degrees - kArmDown) * engine::kDegToRad;
    engine::Vec2 along{std::cos(rad), std::sin(rad)};
    if (const engine::SceneObject* parent = arm.Parent()) {
        along = parent->WorldTransform().Inverse().ApplyVector(along);
    }
    arm.SetLocalRotation(std::atan2(along.y, along.x) * engine::kRadToDeg + kArmDown);
}

}  // namespace

void BOSS4ShootScript::Describe(engine::Describer<BOSS4ShootScript>& d) {
    d.Field("layerMask", &BOSS4ShootScript::layerMask);
    d.Field("glove", &BOSS4ShootScript::glove, engine::Required());
    d.Field("gloveON", &BOSS4ShootScript::gloveON, engine::Required());
    d.Field("chargeParticles", &BOSS4ShootScript::chargeParticles, engine::Required());
    d.Field("glovePos", &BOSS4ShootScript::glovePos, engine::Required());
    d.Field("shooting", &BOSS4ShootScript::shooting);
    d.State("canShoot", &BOSS4ShootScript::canShoot);
}

void BOSS4ShootScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    boss4Script = GetScene().FindComponent<BOSS4Script>();
    anim = boss4Script ? boss4Script->Object().GetComponent<engine::AnimController>() : nullptr;
    target = FindHero(GetScene());
}

void BOSS4ShootScript::FrameTick() {
    if (anim && boss4Script) anim->SetBool("Shooting", boss4Script->playerDetected);
}

void BOSS4ShootScript::Charge() {
    if (!shooting) return;
    Aim();
    if (!canShoot) return;
    PlayCue(soundManager, &CuePlayer::RPGSHOOT);
    SetShown(chargeParticles, true);
    StartRoutine(Shoot());
    canShoot = false;
}

void BOSS4ShootScript::Aim() {
    if (!target) return;
    engine::Vec3 hero = target->Position();
    engine::Vec3 arm = Object().Position();
    dir = engine::Vec2{hero.x, hero.y + kAimHeight} - arm.XY();
    auto hit = GetScene().System<engine::PhysicsWorld>().RayCast(
        arm.XY(), dir.Normalized(), engine::PhysicsWorld::kUnlimited, layerMask);
    if (!hit || !hit->object || !OnLayer(*hit->object, "Player")) return;
    float goal = std::atan2(dir.y, dir.x) * engine::kRadToDeg + kArmDown;
    SetDrawnRotation(Object(), TurnToward(DrawnRotation(Object()), goal, DeltaTime() * kAimRate));
}

engine::Routine BOSS4ShootScript::Shoot() {
    co_await engine::Wait(kChargeSeconds);
    PlayCue(soundManager, &CuePlayer::RPGSHOOT);
    engine::Log("Shoot");
    // The launch angle is the arm's z position read as degrees: none in a flat scene, so the
    // glove sets off along +x and turns onto the hero in flight.
    GetScene().Spawn(*glove, glovePos->Position(), Object().Position().z);
    SetShown(chargeParticles, false);
    SetShown(gloveON, false);
    StartRoutine(CanShootEnable());
}

engine::Routine BOSS4ShootScript::CanShootEnable() {
    co_await engine::Wait(kReloadSeconds);
    SetShown(gloveON, true);
    canShoot = true;
}

}  // namespace game
