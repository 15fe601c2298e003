/*
 * Frame ticks decide and physics ticks move. CheckRange turns the hero's distance into inRange,
 * Shoot turns that into canMove, and Walk hands canMove to the shared walking rule. canShoot is
 * the cooldown between bullets, lowered by Shoot and raised by WaitForShoot.
 */
#include "enemies/gangsta_walk.hpp"

#include "enemies/gangsta_script_shoot.hpp"
#include "enemies/walker_rules.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "shared/hero_link.hpp"

namespace game {
namespace {

constexpr float kShotPause = 1;  // seconds between two bullets

}  // namespace

void GangstaWalk::Describe(engine::Describer<GangstaWalk>& d) {
    d.Field("speed", &GangstaWalk::speed);
    d.Field("distanceRange1", &GangstaWalk::distanceRange1);
    d.Field("distanceRange2", &GangstaWalk::distanceRange2);
    d.Field("gangstaScriptShoot", &GangstaWalk::gangstaScriptShoot, engine::Required());
    d.Field("bullet", &GangstaWalk::bullet, engine::Required());
    d.Field("bulletPos", &GangstaWalk::bulletPos, engine::Required());
    d.State("inRange", &GangstaWalk::inRange);
    d.State("canMove", &GangstaWalk::canMove);
    d.State("canShoot", &GangstaWalk::canShoot);
}

void GangstaWalk::OnActivate() {
    player = FindHero(GetScene());
    rb = Object().GetComponent<engine::Body2D>();
    anim = Object().GetComponent<engine::AnimController>();
}

void GangstaWalk::OnStart() {
    distanceRange = GetRuntime().GetRandom().Range(distanceRange1, distanceRange2);
}

void GangstaWalk::FrameTick() {
    // Shoot comes before CheckRange and so acts on the range found on the previous tick: a hero
    // who steps into range is fired at one tick later. The arm aims last, once the body has
    // turned.
    Shoot();
    CheckRange();
    ChangeDirections();
    gangstaScriptShoot->GangstaAim();
}

void GangstaWalk::PhysicsTick() {
    Walk();
}

void GangstaWalk::Shoot() {
    if (!inRange) {
        canMove = true;
        return;
    }
    canMove = false;
    if (!canShoot) return;
    GetScene().Spawn(*bullet, bulletPos->Position(), 0);
    canShoot = false;
    StartRoutine(WaitForShoot());
}

engine::Routine GangstaWalk::WaitForShoot() {
    // The pause runs on when the hero leaves range: if he returns after 0.4 s, the next bullet is
    // still 0.6 s away.
    co_await engine::Wait(kShotPause);
    canShoot = true;
}

void GangstaWalk::CheckRange() {
    // Without a hero inRange keeps its last value, which is false from the start.
    if (player) inRange = HeroWithin(Object().Position(), player->Position(), distanceRange);
}

void GangstaWalk::ChangeDirections() {
    if (player) FaceToward(Object(), player->Position().x);
}

void GangstaWalk::Walk() {
    WalkTowardHero(Object(), rb.Get(), anim.Get(), canMove, player.Get(), speed * DeltaTime());
}

}  // namespace game
