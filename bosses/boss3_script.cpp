/*
 * Flies a boss by two separate means: sideways through the body's velocity, and in height by
 * writing the object's position. The frame tick casts a sight ray and stores the answer in
 * playerDetected, which Patrool reads on the physics tick to choose between patrol and approach,
 * and ChangeDir reads after its wait. The sign of the object's x scale is the shared heading:
 * turns flip it, and the next Patrool moves that way.
 */
#include "bosses/boss3_script.hpp"

#include "bosses/facing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "player/player_health.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"

namespace game {
namespace {

constexpr float kEyeHeight = 3;       // the sight ray starts this far above the boss's origin
constexpr float kAimHeight = 1;       // and ends this far above the hero's
constexpr float kHoverHeight = 5;     // the boss holds itself this far above the hero
constexpr float kApproachBoost = 30;  // added to speed while closing in on the hero
constexpr float kSmoothTime = 0.15f;  // seconds of the height smoothing

}  // namespace

void BOSS3Script::Describe(engine::Describer<BOSS3Script>& d) {
    d.Field("speed", &BOSS3Script::speed);
    d.Field("distanceToPlayer", &BOSS3Script::distanceToPlayer, engine::NonNegative());
    d.Field("bar", &BOSS3Script::bar, engine::Required());
    d.Field("changeDirTimeRandom1", &BOSS3Script::changeDirTimeRandom1,
            engine::AtLeast(engine::kShortestDelay));
    d.Field("changeDirTimeRandom2", &BOSS3Script::changeDirTimeRandom2,
            engine::AtLeast(engine::kShortestDelay));
    d.Field("PlayerLayer", &BOSS3Script::PlayerLayer);
    d.State("changeDirTime", &BOSS3Script::changeDirTime);
    d.State("playerDetected", &BOSS3Script::playerDetected);
}

void BOSS3Script::OnActivate() {
    anim = Object().GetComponent<engine::AnimController>();
    rb = Object().GetComponent<engine::Body2D>();
    player = FindHero(GetScene());
    // Without a hero this stays null, which also keeps PhysicsTick from holding the height.
    playerHealth = player ? player->GetComponent<PlayerHealth>() : nullptr;
}

void BOSS3Script::PhysicsTick() {
    Patrool();
    if (playerHealth && playerHealth->isAlive) HeighControll();
}

void BOSS3Script::DrawChangeDirTime() {
    changeDirTime = GetRuntime().GetRandom().Range(changeDirTimeRandom1, changeDirTimeRandom2);
}

void BOSS3Script::DetectPlayer() {
    if (player) {
        engine::Vec3 me = Object().Position();
        engine::Vec3 hero = player->Position();
        engine::Vec2 eye{me.x, me.y + kEyeHeight};
        // The ray runs from eye to aim point, not between origins: with the boss at y 5 and the
        // hero at y 0, it starts at 8 and drops 7 to reach 1.
        dirToPlayer = engine::Vec2{hero.x, hero.y + kAimHeight} - eye;
        auto hit = GetScene().System<engine::PhysicsWorld>().RayCast(
            eye, dirToPlayer, engine::PhysicsWorld::kUnlimited, PlayerLayer);
        // A ray that hits nothing leaves the last answer standing, so sight is lost only when
        // something else is hit.
        if (hit) playerDetected = hit->object && OnLayer(*hit->object, "Player");
    }
    if (anim) anim->SetBool("PlayerDetected", playerDetected);
}

void BOSS3Script::Patrool() {
    if (!rb) return;
    // Read before the hero is faced below, so after a change of side the velocity follows one
    // physics step later.
    float facing = Object().LocalScale().x;
    if (!playerDetected || !player) {
        rb->SetVelocity({DeltaTime() * speed * facing, rb->Velocity().y});
        return;
    }
    engine::Vec3 me = Object().Position();
    engine::Vec3 hero = player->Position();
    engine::Vec3 gap = hero - me;
    // The hover height counts toward this distance. At 5 units above the hero, on the same z, a
    // distanceToPlayer of 13 stops the boss once he is less than 12 units away sideways.
    float d = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
    if (d >= distanceToPlayer) {
        rb->SetVelocity({DeltaTime() * (speed + kApproachBoost) * facing, rb->Velocity().y});
    } else {
        rb->SetVelocity({0, 0});
    }
    float f = hero.x > me.x ? 1.0f : -1.0f;
    SetScaleX(Object(), f);
    SetScaleX(*bar, f);
}

void BOSS3Script::HeighControll() {
    if (!player) return;
    // One step of a critically damped spring that starts at rest every tick: it closes the
    // same share of the gap each step (about 3 % at 0.02 s) and never overshoots.
    engine::Vec3 me = Object().Position();
    float target = player->Position().y + kHoverHeight;
    float k = 2.0f / kSmoothTime * DeltaTime();
    // The share of the gap left after this step. At 0.02 s k is about 0.267 and keep about 0.97,
    // so a boss at y 15 with a target of 5 moves to about 14.7.
    float keep = (1 + k) / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    Object().SetPosition({me.x, target + (me.y - target) * keep, me.z});
}

void BOSS3Script::Turn() {
    NegateScaleX(Object());
    NegateScaleX(*bar);
}

engine::Routine BOSS3Script::ChangeDir(float time) {
    co_await engine::Wait(time);
    // Sight is tested after the wait, so a hero spotted meanwhile ends the chain: the branch below
    // turns at most once and schedules nothing.
    if (!playerDetected) {
        Turn();
        DrawChangeDirTime();
        StartRoutine(ChangeDir(changeDirTime));
        co_return;
    }
    if (player &&
        HeroBehind(player->Position().x, Object().Position().x, Object().LocalScale().x)) {
        engine::Log("Change");
        Turn();
    }
}

}  // namespace game
