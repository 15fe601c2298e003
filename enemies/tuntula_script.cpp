#include "enemies/tuntula_script.hpp"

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
    d.Field("playerThrowX", &TuntulaScript::playerThrowX);
    d.Field("playerThrowY", &TuntulaScript::playerThrowY);
    d.Field("killThrow", &TuntulaScript::killThrow);
    d.Field("jumpDelay", &TuntulaScript::jumpDelay);
    d.Field("playerMask", &TuntulaScript::playerMask);
    d.Field("mask", &TuntulaScript::mask);
    d.Field("particle", &TuntulaScript::particle);
    d.Field("leftCheck", &TuntulaScript::leftCheck);
    d.Field("rightCheck", &TuntulaScript::rightCheck);
    d.Field("upCheck", &TuntulaScript::upCheck);
    d.Field("groundCheck", &TuntulaScript::groundCheck);
    d.Field("coin", &TuntulaScript::coin);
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
    JumpTuntul();
    PlayerDamage();
    animate();
    TuntulaDie();
    FollowPlayer();
}

void TuntulaScript::JumpTuntul() {
    if (!canJump) return;
    if (rb) rb->SetVelocity({lookingLeft ? -jumpForceX : jumpForceX, jumpForceY});
    StartRoutine(WaitForJump());
    canJump = false;
}

engine::Routine TuntulaScript::WaitForJump() {
    co_await engine::Wait(jumpDelay);
    canJump = true;
}

bool TuntulaScript::HeroAlong(const engine::SceneObject* from, engine::Vec2 direction,
                              float length) const {
    if (!from) return false;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    return physics.RayCast(from->Position().XY(), direction, length, playerMask).has_value();
}

void TuntulaScript::PlayerDamage() {
    // Both side rays are tested under one cool-down check, so a hero touching both sides
    // in one frame tick is hit twice (the right-hand throw comes last).
    if (canDamage) {
        if (HeroAlong(leftCheck.Get(), {-1, 0}, kSideRay)) SideHit(-playerThrowX);
        if (HeroAlong(rightCheck.Get(), {1, 0}, kSideRay)) SideHit(playerThrowX);
    }
    if (HeroAlong(groundCheck.Get(), {0, -1}, kDownRay)) {
        hero.Hurt(static_cast<float>(damage));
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
    if (!anim || !groundCheck) return;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    bool onGround =
        physics.RayCast(groundCheck->Position().XY(), {0, -1}, kDownRay, mask).has_value();
    anim->SetBool("Jump", !onGround);
}

void TuntulaScript::TuntulaDie() {
    if (!upCheck) return;
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    if (!physics.OverlapCircle(upCheck->Position().XY(), kStompRadius, playerMask)) return;
    hero.Play(&CuePlayer::TUNTULADIE);
    if (anim) anim->Play("Die");
    engine::Vec3 here = Object().Position();
    if (particle) GetScene().Spawn(*particle, here, 0);
    hero.Throw({rb ? rb->Velocity().x : 0.0f, killThrow});
    if (coin) {
        for (int i = 0; i < kStompCoins; ++i) GetScene().Spawn(*coin, here, 0);
    }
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

void TuntulaScript::turnOffGravity() {
    Object().SetActive(false);
}

}  // namespace game
