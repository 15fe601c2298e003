#include "enemies/tuntula_script.hpp"

#include <algorithm>

#include "enemies/test_health.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "player/player_movement.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kSideRay = 0.15f;      // reach of the side contact rays, world units
constexpr float kDownRay = 0.1f;       // reach of the rays below its feet
constexpr float kStompRadius = 0.2f;   // the stomp circle around upCheck
constexpr float kSideCooldown = 0.1f;  // seconds between two side hits
constexpr float kHeroStun = 0.2f;      // seconds the hero cannot steer after a side hit
constexpr int kStompCoins = 3;         // coins dropped by a stomp

}  // namespace

void TuntulaScript::Describe(engine::Describer<TuntulaScript>& d) {
    d.Field("jumpForceX", &TuntulaScript::jumpForceX);
    d.Field("jumpForceY", &TuntulaScript::jumpForceY);
    d.Field("damage", &TuntulaScript::damage);
    d.Field("standDamageRate", &TuntulaScript::standDamageRate, engine::NonNegative());
    d.Field("playerThrowX", &TuntulaScript::playerThrowX);
    d.Field("playerThrowY", &TuntulaScript::playerThrowY);
    d.Field("killThrow", &TuntulaScript::killThrow);
    d.Field("jumpDelay", &TuntulaScript::jumpDelay);
    d.Field("playerMask", &TuntulaScript::playerMask);
    d.Field("mask", &TuntulaScript::mask);
    d.Field("particle", &TuntulaScript::particle, engine::Required());
    d.Field("leftCheck", &TuntulaScript::leftCheck, engine::Required());
    d.Field("rightCheck", &TuntulaScript::rightCheck, engine::Required());
    d.Field("upCheck", &TuntulaScript::upCheck, engine::Required());
    d.Field("groundCheck", &TuntulaScript::groundCheck, engine::Required());
    d.Field("coin", &TuntulaScript::coin, engine::Required());
    d.State("canJump", &TuntulaScript::canJump);
    d.State("lookingLeft", &TuntulaScript::lookingLeft);
    d.State("canDamage", &TuntulaScript::canDamage);
    d.State("isAlive", &TuntulaScript::isAlive);
    d.Operation("turnOffGravity", &TuntulaScript::turnOffGravity);
}

void TuntulaScript::OnActivate() {
    hero.Find(GetScene(), "tuntula");
    playerMovement = GetScene().FindComponent<PlayerMovement>();
    testhealth = Object().GetComponent<TestHealth>();
    rb = Object().GetComponent<engine::Body2D>();
    anim = Object().GetComponent<engine::AnimController>();
}

void TuntulaScript::OnStart() {
    canJump = true;
    lookingLeft = true;
    canDamage = true;
    isAlive = true;
}

void TuntulaScript::FrameTick() {
    if (!isAlive) return;
    // Nothing moves during the frame tick (hits change velocities only): one look serves it.
    nearChecked = true;
    heroNear = HeroNear();
    JumpTuntul();
    PlayerDamage();
    animate();
    TuntulaDie();
    FollowPlayer();
    nearChecked = false;
}

void TuntulaScript::JumpTuntul() {
    if (!canJump) return;
    // The velocity is replaced, not added to, so every hop starts alike whatever the body was
    // doing. With jumpForceX 2 and lookingLeft true, x becomes -2.
    if (rb) rb->SetVelocity({lookingLeft ? -jumpForceX : jumpForceX, jumpForceY});
    StartRoutine(WaitForJump());
    canJump = false;
}

engine::Routine TuntulaScript::WaitForJump() {
    co_await engine::Wait(jumpDelay);
    canJump = true;
}

// Every contact test looks for the hero within a small reach of its check points, all inside
// one box: while nothing of playerMask is in it, none of them can find anything and one query
// answers them all (a crowd of Tuntulas far from the hero costs a query each, not four).
bool TuntulaScript::HeroNear() const {
    constexpr float kMargin = 0.01f;  // world units: a touch on the box's edge still counts
    bool any = false;
    engine::Vec2 lower;
    engine::Vec2 upper;
    auto take = [&](engine::Vec2 a, engine::Vec2 b) {
        engine::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        engine::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        if (!any) {
            lower = lo;
            upper = hi;
        }
        lower = {std::min(lower.x, lo.x), std::min(lower.y, lo.y)};
        upper = {std::max(upper.x, hi.x), std::max(upper.y, hi.y)};
        any = true;
    };
    if (leftCheck) {
        engine::Vec2 p = leftCheck->Position().XY();
        take(p, p + engine::Vec2{-kSideRay, 0});
    }
    if (rightCheck) {
        engine::Vec2 p = rightCheck->Position().XY();
        take(p, p + engine::Vec2{kSideRay, 0});
    }
    if (groundCheck) {
        engine::Vec2 p = groundCheck->Position().XY();
        take(p, p + engine::Vec2{0, -kDownRay});
    }
    if (upCheck) {
        engine::Vec2 p = upCheck->Position().XY();
        take(p - engine::Vec2{kStompRadius, kStompRadius},
             p + engine::Vec2{kStompRadius, kStompRadius});
    }
    if (!any) return false;
    const engine::Vec2 margin{kMargin, kMargin};
    return GetScene().System<engine::PhysicsWorld>().OverlapBox(lower - margin, upper + margin,
                                                                playerMask) != nullptr;
}

bool TuntulaScript::HeroAlong(const engine::SceneObject* from, engine::Vec2 direction,
                              float length) const {
    if (!from || (nearChecked && !heroNear)) return false;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    return physics.RayHits(from->Position().XY(), direction, length, playerMask);
}

void TuntulaScript::PlayerDamage() {
    // Both side rays are tested under one cool-down check, so a hero touching both sides
    // in one frame tick is hit twice (the right-hand throw comes last).
    if (canDamage) {
        if (HeroAlong(leftCheck.Get(), {-1, 0}, kSideRay)) SideHit(-playerThrowX);
        if (HeroAlong(rightCheck.Get(), {1, 0}, kSideRay)) SideHit(playerThrowX);
    }
    if (HeroAlong(groundCheck.Get(), {0, -1}, kDownRay)) {
        // By the second of contact, so a faster screen does not hurt him faster.
        hero.Hurt(standDamageRate * DeltaTime());
        engine::Log("Woah");
        hero.Play(&CuePlayer::BRULHURT);
    }
}

void TuntulaScript::SideHit(float throwX) {
    hero.Hurt(static_cast<float>(damage));
    StartRoutine(WaitForDamage());
    canDamage = false;
    if (playerMovement) playerMovement->canMove = false;
    hero.Throw({throwX, playerThrowY});
    StartRoutine(WaitForMove());
    hero.Play(&CuePlayer::BRULHURT);
}

engine::Routine TuntulaScript::WaitForDamage() {
    co_await engine::Wait(kSideCooldown);
    canDamage = true;
}

engine::Routine TuntulaScript::WaitForMove() {
    co_await engine::Wait(kHeroStun);
    if (playerMovement) playerMovement->canMove = true;
}

void TuntulaScript::animate() {
    if (!anim) return;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    bool onGround = physics.RayHits(groundCheck->Position().XY(), {0, -1}, kDownRay, mask);
    anim->SetBool("Jump", !onGround);
}

void TuntulaScript::TuntulaDie() {
    if (nearChecked && !heroNear) return;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    if (!physics.OverlapCircle(upCheck->Position().XY(), kStompRadius, playerMask)) return;
    hero.Play(&CuePlayer::TUNTULADIE);
    if (anim) anim->Play("Die");
    engine::Vec3 here = Object().Position();
    GetScene().Spawn(*particle, here, 0);
    hero.Throw({rb ? rb->Velocity().x : 0.0f, killThrow});
    for (int i = 0; i < kStompCoins; ++i) GetScene().Spawn(*coin, here, 0);
    isAlive = false;
    if (testhealth) testhealth->isAlive = false;
}

void TuntulaScript::FollowPlayer() {
    if (!playerMovement) return;
    float x = Object().Position().x;
    float heroX = playerMovement->Object().Position().x;
    if (x < heroX) lookingLeft = false;
    if (x > heroX) lookingLeft = true;
}

// Deactivates the whole object; no gravity setting is touched.
void TuntulaScript::turnOffGravity() {
    Object().SetActive(false);
}

}  // namespace game
