#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/collider_2d.hpp"
#include "shared/hero_link.hpp"

namespace game {

/// A laser turret's bolt. When it starts it fixes its target 1 unit above the hero's pivot
/// and flies there in a straight line, `laserSpeed` units per physics tick, whatever the hero
/// does next. It pops with an effect when it reaches that point or touches anything; a
/// touched hero is hurt and thrown away from it.
class LaserScript : public engine::Component {
  public:
    int damage = 10;          ///< hit points taken from the hero
    float laserSpeed = 0.3f;  ///< distance flown per physics tick (not per second)
    float laserThrowx = 6;    ///< the hero's sideways knock-back speed
    float laserThrowY = 4;    ///< the hero's upward knock-back speed
    const engine::Template* particles = nullptr;  ///< effect where the bolt ends

    static void Describe(engine::Describer<LaserScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void PhysicsTick() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

    /// The point the bolt flies to.
    engine::Vec2 Target() const { return target; }

  private:
    void Pop();

    engine::Ref<engine::SceneObject> player;
    engine::Vec2 target;
    HeroLink hero;
};

}  // namespace game
