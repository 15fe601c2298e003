/*
 * Turns the joystick, the touch buttons and the test keys into velocities on the hero's body. The
 * touch and key entry points share Jump and StartSlide, with the touch ones adding latches so that
 * one press acts once. GroundCheck refills the jumps that Jump spends, and canMove decides whether
 * PlayerMove may write the horizontal speed. Several flags are changed 0.2 seconds late by small
 * routines, so their values trail the physics a little on purpose.
 */
#include "player/player_movement.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/cues.hpp"

namespace game {
namespace {

constexpr float kGroundRadius = 0.2f;  // units around Groundcheck that count as standing
constexpr float kFlagDelay = 0.2f;     // seconds: coyote time, "Jump" hold, hit freeze
constexpr float kAirSlideLoss = 4;     // units per second an air slide is weaker

}  // namespace

void PlayerMovement::Describe(engine::Describer<PlayerMovement>& d) {
    d.Field("speed", &PlayerMovement::speed);
    d.Field("jumpForce", &PlayerMovement::jumpForce);
    d.Field("doubleJumpForce", &PlayerMovement::doubleJumpForce);
    d.Field("slideForce", &PlayerMovement::slideForce);
    d.Field("rb", &PlayerMovement::rb);
    d.Field("anim", &PlayerMovement::anim);
    d.State("isGrounded", &PlayerMovement::isGrounded);
    // Required, like jumpParticles below, because the code dereferences both without a null test.
    d.Field("Groundcheck", &PlayerMovement::Groundcheck, engine::Required());
    d.Field("mask", &PlayerMovement::mask);
    d.State("canMove", &PlayerMovement::canMove);
    d.Field("jumpParticles", &PlayerMovement::jumpParticles, engine::Required());
    d.Field("jumpsValue", &PlayerMovement::jumpsValue);
    d.State("jumps", &PlayerMovement::jumps);
    d.State("canJump", &PlayerMovement::canJump);
    d.State("canmakeFalse", &PlayerMovement::canmakeFalse);
    d.State("canInputJump", &PlayerMovement::canInputJump);
    d.State("canSlide", &PlayerMovement::canSlide);
    d.State("isSliding", &PlayerMovement::isSliding);
    d.Field("joystick", &PlayerMovement::joystick);
    d.Field("soundManager", &PlayerMovement::soundManager);
    d.Operation("PlayerJumpTouch", &PlayerMovement::PlayerJumpTouch);
    d.Operation("StopInputJump", &PlayerMovement::StopInputJump);
    d.Operation("PlayerSlideTouch", &PlayerMovement::PlayerSlideTouch);
    d.Operation("stopSlidinTouch", &PlayerMovement::stopSlidinTouch);
    d.Operation("PlayerJump", &PlayerMovement::PlayerJump);
    d.Operation("PlayerSlide", &PlayerMovement::PlayerSlide);
}

// The body and the animator are taken from the hero's own object on each activation, replacing
// whatever the data named.
void PlayerMovement::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    rb = Object().GetComponent<engine::Body2D>();
    anim = Object().GetComponent<engine::AnimController>();
}

void PlayerMovement::OnStart() {
    canMove = true;
    canSlide = true;
    canInputJump = true;
}

void PlayerMovement::PlayerMove() {
    // Returning without touching the velocity is what lets a slide keep its push.
    if (!canMove) return;
    auto h = [this] { return joystick ? joystick->Horizontal() : 0.0f; };
    float run = speed * DeltaTime();
    if (h() < 0) {
        // Only the horizontal part is replaced; the vertical part is kept so that running does not
        // cut a jump or a fall short.
        SetVelocity({-run, Velocity().y});
        ChangeDirections(-1);
    }
    if (h() > 0) {
        SetVelocity({run, Velocity().y});
        ChangeDirections(1);
    }
    // With no input, or no joystick at all, he stops at once instead of gliding on.
    if (h() == 0) SetVelocity({0, Velocity().y});
    if (anim) anim->SetInteger("Speed", h() != 0 ? 1 : 0);
}

void PlayerMovement::GroundCheck() {
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    isGrounded =
        physics.OverlapCircle(Groundcheck->Position().XY(), kGroundRadius, mask) != nullptr;
    if (!isGrounded) {
        // One routine per airborne frame: the first jump stays possible for a moment after
        // running off a ledge.
        StartRoutine(WaitForDisableJump());
        return;
    }
    // Just after take-off the circle can still touch the ground. The flag rises only 0.2 seconds
    // after the jump, so the animation is not ended in its first frames.
    if (canmakeFalse) {
        if (anim) anim->SetBool("Jump", false);
        canmakeFalse = false;
    }
    canJump = true;
    // Refilled on each grounded check: with jumpsValue 1 he gets one more jump in the air after
    // the one from the ground.
    jumps = jumpsValue;
}

void PlayerMovement::ChangeDirections(float look) {
    engine::Vec3 scale = Object().LocalScale();
    // The x scale becomes `look` itself, so its size is always 1 after a turn, and StartSlide
    // reads the facing from its sign.
    Object().SetLocalScale({look, scale.y, scale.z});
}

void PlayerMovement::PlayerJumpTouch() {
    if (!canInputJump) return;
    Jump(true);
    // Closes the latch until StopInputJump opens it, so a held button does not jump again.
    canInputJump = false;
}

void PlayerMovement::StopInputJump() {
    canInputJump = true;
}

void PlayerMovement::PlayerSlideTouch() {
    if (!canSlide) return;
    // Tells the routines that end a hit's freeze to leave canMove alone while the slide lasts.
    isSliding = true;
    StartSlide();
    canSlide = false;
}

// Ends a touch slide by undoing all that PlayerSlideTouch and StartSlide set, apart from the
// velocity, which PlayerMove takes over again once canMove is true.
void PlayerMovement::stopSlidinTouch() {
    if (anim) anim->SetBool("Slide", false);
    canMove = true;
    canSlide = true;
    isSliding = false;
}

void PlayerMovement::PlayerJump() {
    engine::Runtime& runtime = GetRuntime();
    if (!runtime.DebugKeys() || !runtime.Input().GetKeyDown(engine::Key::Space)) return;
    // The key path passes false, so this jump plays no sound.
    Jump(false);
}

void PlayerMovement::PlayerSlide() {
    engine::Runtime& runtime = GetRuntime();
    if (!runtime.DebugKeys()) return;
    if (runtime.Input().GetKeyDown(engine::Key::LeftShift)) StartSlide();
    if (runtime.Input().GetKeyUp(engine::Key::LeftShift)) {
        if (anim) anim->SetBool("Slide", false);
        canMove = true;
    }
}

void PlayerMovement::OnTriggerBegin(engine::Collider2D& other) {
    const engine::SceneObject& hit = other.Object();
    if (hit.CompareTag("Laser") || hit.CompareTag("Bullet")) {
        canMove = false;
        StartRoutine(WaitForMove());
    }
}

void PlayerMovement::Jump(bool withSound) {
    // canJump outlasts the ground by about 0.2 seconds. A press 0.1 seconds after running off a
    // ledge still gets the full jumpForce and spends nothing, while one at 0.3 seconds takes the
    // branch below and uses up a jump.
    if (canJump) {
        // The vertical speed is set, not added to, so a jump rises equally whether he was still or
        // falling.
        SetVelocity({Velocity().x, jumpForce});
        if (withSound) PlayJumpCue();
    } else if (jumps > 0) {
        SetVelocity({Velocity().x, doubleJumpForce});
        jumps -= 1;
        GetScene().Spawn(*jumpParticles, Groundcheck->Position());
        if (withSound) PlayJumpCue();
    }
    if (anim) anim->SetBool("Jump", true);
    StartRoutine(WaitForMakeFalse());
}

void PlayerMovement::StartSlide() {
    if (anim) anim->SetBool("Slide", true);
    // Must be false during the slide, or the next PlayerMove would replace the slide's speed with
    // the running speed.
    canMove = false;
    bool facingLeft = Object().LocalScale().x < 0;
    // With a slideForce of 12 he slides at 12 from the ground and at 8 in the air, or at -8 when
    // facing left.
    float force = canJump ? slideForce : slideForce - kAirSlideLoss;
    SetVelocity({facingLeft ? -force : force, Velocity().y});
}

void PlayerMovement::PlayJumpCue() {
    PlayCue(soundManager, &CuePlayer::JUMP);
}

void PlayerMovement::SetVelocity(engine::Vec2 velocity) {
    if (rb) rb->SetVelocity(velocity);
}

engine::Vec2 PlayerMovement::Velocity() const {
    // Without a body the velocity reads as zero and SetVelocity does nothing, so callers need no
    // test of their own.
    return rb ? rb->Velocity() : engine::Vec2{};
}

engine::Routine PlayerMovement::WaitForDisableJump() {
    co_await engine::Wait(kFlagDelay);
    // If he has landed in the meantime, the next grounded check sets canJump again.
    canJump = false;
}

engine::Routine PlayerMovement::WaitForMakeFalse() {
    co_await engine::Wait(kFlagDelay);
    canmakeFalse = true;
}

engine::Routine PlayerMovement::WaitForMove() {
    co_await engine::Wait(kFlagDelay);
    // This freeze ends here only when he stands on the ground and is not in a touch slide, whose
    // own end restores steering.
    if (!isSliding && isGrounded) canMove = true;
}

}  // namespace game
