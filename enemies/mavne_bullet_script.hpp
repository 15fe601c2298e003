#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/collider_2d.hpp"
#include "shared/hero_link.hpp"

namespace game {

/// The Mavne's bullet (boss 2 fires the same kind and raises `damage` after spawning it).
/// It pushes and hurts the hero and stops there, stops on anything tagged "Ground", and flies
/// on through everything else; every contact plays "BulletHit".
class MavneBulletScript : public engine::Component {
  public:
    const engine::Template* particles = nullptr;  ///< impact effect
    int damage = 10;                              ///< hit points taken from the hero
    float impactForce = 5;                        ///< the hero's sideways knock-back speed

    static void Describe(engine::Describer<MavneBulletScript>& d);

    void OnActivate() override { hero.Find(GetScene(), "bullets"); }
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    void Stop();

    HeroLink hero;
};

}  // namespace game
