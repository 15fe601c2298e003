#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class TestWalk;

/// The bomber's throwing: while the hero is within the walker's range it starts its throw
/// animation every `shootDelay` seconds; the animation calls GrenadeInstantiate at the
/// moment of release. It keeps throwing after death until its object is deactivated.
class BomberShoot : public engine::Component {
  public:
    const engine::Template* grenade = nullptr;    ///< the grenade (with a Body2D)
    engine::Ref<engine::SceneObject> grenadePos;  ///< the hand, where grenades appear
    float shootDelay = 2;                         ///< seconds between two throws
    float throwForce = 5;                         ///< impulse of a throw on each axis

    static void Describe(engine::Describer<BomberShoot>& d);

    void OnActivate() override;
    void FrameTick() override;

    /// Starts the throw animation (the trigger "Shoot").
    void ShootGrenade();
    /// The release, called by the throw animation: a grenade thrown up at 45 degrees toward
    /// the side the bomber faces.
    void GrenadeInstantiate();

  private:
    engine::Routine WaitForShoot();

    engine::Ref<engine::AnimController> anim;
    engine::Ref<TestWalk> testWalk;
    bool canShoot = true;
};

}  // namespace game
