#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/joystick.hpp"

namespace game {

class CuePlayer;

/// Runs, turns, jumps, double-jumps and slides the hero. The movement joystick steers in the
/// physics tick; the Jump and Slide buttons call the touch operations on press and release.
/// Other components reach the hero's movement through `canMove`, `isSliding` and `rb`.
class PlayerMovement : public engine::Component {
  public:
    /// Run speed factor: the run velocity is speed × physics step (so 350 runs 7 units/s).
    float speed = 0;
    float jumpForce = 0;        ///< vertical velocity of a first jump, units per second
    float doubleJumpForce = 0;  ///< vertical velocity of a double jump, units per second
    float slideForce = 0;       ///< horizontal speed of a slide from the ground, units per second
    engine::Ref<engine::Body2D> rb;                   ///< the hero's body, taken on activation
    engine::Ref<engine::AnimController> anim;         ///< the hero's animation, taken on activation
    bool isGrounded = false;                          ///< result of the last ground check
    engine::Ref<engine::SceneObject> Groundcheck;     ///< point at the feet: ground test, dust
    engine::LayerMask mask;                           ///< layers that count as ground
    bool canMove = false;                             ///< steering allowed (true from the start)
    const engine::Template* jumpParticles = nullptr;  ///< spawned at each double jump
    float jumpsValue = 0;                             ///< double jumps allowed per airborne phase
    float jumps = 0;                                  ///< double jumps left
    bool canJump = false;                    ///< a first jump is possible (ground, or just left it)
    bool canmakeFalse = false;               ///< the next grounded check may clear "Jump"
    bool canInputJump = false;               ///< one jump per press of the Jump button
    bool canSlide = false;                   ///< one slide per press of the Slide button
    bool isSliding = false;                  ///< the Slide button is held
    engine::Ref<engine::Joystick> joystick;  ///< movement stick; only its x is read
    engine::Ref<CuePlayer> soundManager;     ///< found on activation

    static void Describe(engine::Describer<PlayerMovement>& d);

    void OnActivate() override;
    void OnStart() override;
    void PhysicsTick() override { PlayerMove(); }
    void FrameTick() override { GroundCheck(); }
    void OnTriggerBegin(engine::Collider2D& other) override;

    /// Steering from the joystick: full run speed for any sideways push.
    void PlayerMove();
    /// Ground test at Groundcheck; refills the jumps on the ground.
    void GroundCheck();
    /// Faces +x (look = 1) or -x (look = -1).
    void ChangeDirections(float look);
    /// Press of the Jump button.
    void PlayerJumpTouch();
    /// Release of the Jump button.
    void StopInputJump();
    /// Press of the Slide button.
    void PlayerSlideTouch();
    /// Release of the Slide button.
    void stopSlidinTouch();
    /// Keyboard form of the jump (Space, debug keys only); nothing calls it from the ticks.
    void PlayerJump();
    /// Keyboard form of the slide (Left Shift, debug keys only); nothing calls it from the ticks.
    void PlayerSlide();

  private:
    void SetVelocity(engine::Vec2 velocity);
    engine::Vec2 Velocity() const;
    /// The first or double jump shared by the touch and keyboard forms.
    void Jump(bool withSound);
    /// Slide velocity and flags shared by the touch and keyboard forms.
    void StartSlide();
    void PlayJumpCue();

    engine::Routine WaitForDisableJump();
    engine::Routine WaitForMakeFalse();
    engine::Routine WaitForMove();
};

}  // namespace game
