#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"
#include "shared/hero_link.hpp"

namespace game {

class PlayerMovement;
class TestHealth;

/// The Tuntula: hops toward the side the hero was on every `jumpDelay` seconds (the first hop
/// always goes left), hurts the hero when he touches either of its sides (with a throw and
/// 0.2 s without steering; then the sides rest for 0.1 s), hurts him by the second
/// while it stands on him, and dies at once when he lands on its top: its death,
/// a bounce for the hero and three coins. Its walker base only turns it toward the hero; its
/// health still lets the hero's weapons kill it.
class TuntulaScript : public engine::Component {
  public:
    float jumpForceX = 0;          ///< horizontal speed of a hop, units per second
    float jumpForceY = 0;          ///< vertical speed of a hop, units per second
    int damage = 0;                ///< hit points taken from the hero per side hit
    float standDamageRate = 0;     ///< hit points a second while it stands on the hero
    float playerThrowX = 0;        ///< the hero's sideways speed after a side contact
    float playerThrowY = 0;        ///< the hero's upward speed after a side contact
    float killThrow = 0;           ///< the hero's upward speed after a stomp
    bool canJump = true;           ///< a hop may start
    float jumpDelay = 1;           ///< seconds from the start of one hop to the next
    engine::LayerMask playerMask;  ///< layers that count as the hero for every contact test
    engine::LayerMask mask;        ///< layers that count as ground for the "Jump" animation
    const engine::Template* particle = nullptr;    ///< effect of a stomp
    engine::Ref<engine::SceneObject> leftCheck;    ///< origin of the left contact ray
    engine::Ref<engine::SceneObject> rightCheck;   ///< origin of the right contact ray
    engine::Ref<engine::SceneObject> upCheck;      ///< centre of the stomp circle, on its top
    engine::Ref<engine::SceneObject> groundCheck;  ///< origin of the downward rays, at its feet
    const engine::Template* coin = nullptr;        ///< coin dropped by a stomp

    static void Describe(engine::Describer<TuntulaScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    void JumpTuntul();
    void PlayerDamage();
    void animate();
    /// The stomp test: the hero on its top kills it.
    void TuntulaDie();
    void FollowPlayer();
    /// Called by the end of the "Die" animation: the Tuntula leaves the level.
    void turnOffGravity();

  private:
    /// A side contact: damage, a throw with sideways speed `throwX`, a short stun.
    void SideHit(float throwX);
    bool HeroAlong(const engine::SceneObject* from, engine::Vec2 direction, float length) const;
    /// Whether something of playerMask is within reach of any contact test this frame tick.
    bool HeroNear() const;

    engine::Routine WaitForJump();
    engine::Routine WaitForDamage();
    engine::Routine WaitForMove();

    bool lookingLeft = true;
    bool canDamage = true;
    bool isAlive = true;
    bool nearChecked = false;  // inside a frame tick, which looked once with HeroNear
    bool heroNear = false;
    engine::Ref<engine::Body2D> rb;
    engine::Ref<engine::AnimController> anim;
    engine::Ref<TestHealth> testhealth;
    HeroLink hero;
    engine::Ref<PlayerMovement> playerMovement;  // the hero's: a side hit stops his steering
};

}  // namespace game
