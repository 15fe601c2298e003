#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class GangstaScriptShoot;

/// A self-contained gunman's movement and shooting, kept beside the walker base: walks at the
/// hero like TestWalk (always, dead or alive), without ground sensing, and while in range
/// drops a bullet at `bulletPos` once a second (the bullet's own template gives it any
/// motion). Its partner GangstaHealth takes no damage from the hero's weapons, so an enemy
/// built on this pair never dies in play and must not be put in a wave.
class GangstaWalk : public engine::Component {
  public:
    float speed = 0;                 ///< walking speed factor (× the physics step)
    float distanceRange1 = 0;        ///< lowest stopping distance, world units
    float distanceRange2 = 0;        ///< highest stopping distance, world units
    engine::Ref<engine::Body2D> rb;  ///< own body
    bool inRange = false;            ///< the hero is closer than the distance
    engine::Ref<GangstaScriptShoot> gangstaScriptShoot;  ///< the arm that aims
    bool canMove = true;                                 ///< walking allowed
    const engine::Template* bullet = nullptr;            ///< dropped at bulletPos in range
    engine::Ref<engine::SceneObject> bulletPos;          ///< where bullets appear

    static void Describe(engine::Describer<GangstaWalk>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;
    void PhysicsTick() override;

    void Shoot();
    void CheckRange();
    void ChangeDirections();
    void Walk();

    /// This enemy's stopping distance, drawn once before its first frame tick.
    float DistanceRange() const { return distanceRange; }

  private:
    engine::Routine WaitForShoot();

    float distanceRange = 0;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::AnimController> anim;
    bool canShoot = true;
};

}  // namespace game
