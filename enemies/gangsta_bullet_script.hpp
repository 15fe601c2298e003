#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/collider_2d.hpp"
#include "shared/hero_link.hpp"

namespace game {

/// The gunman's pistol bullet. It flies with the velocity given at the shot and is spent on
/// its first trigger contact: the hero is hurt and thrown away from it and up; anything else
/// just stops it. Each contact plays "BulletHit" and leaves an impact effect.
class GangstaBulletScript : public engine::Component {
  public:
    float pistolBulletThrow = 5;  ///< the hero's knock-back speed, sideways and up
    int damage = 10;              ///< hit points taken from the hero
    const engine::Template* pistolParticle = nullptr;  ///< impact effect

    static void Describe(engine::Describer<GangstaBulletScript>& d);

    void OnActivate() override { hero.Find(GetScene(), "bullets"); }
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    HeroLink hero;
};

}  // namespace game
