#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CuePlayer;

/// The Pistol's bullet: flies along its own -y axis (the arm's aim) at `speed` and ends at
/// its first contact or after 4 s. Damage, speed and knock-back are its template's own.
class BrulBulletScript : public engine::Component {
  public:
    int damageRandom1 = 0;  ///< lowest damage (included)
    int damageRandom2 = 1;  ///< highest damage (excluded)
    int damage = 0;         ///< drawn on each activation
    float impactForce = 0;  ///< knock-back speed given to a hit enemy, units/s
    float speed = 0;        ///< flight speed, units per second
    const engine::Template* particles = nullptr;          ///< hit effect, every contact
    const engine::Template* damageText = nullptr;         ///< floating number
    engine::Ref<CuePlayer> soundManager;                  ///< found on activation
    const engine::Template* explosionParticle = nullptr;  ///< hit in a boss's back
    const engine::Template* armorPrefab = nullptr;        ///< hit on a boss's armour

    static void Describe(engine::Describer<BrulBulletScript>& d);

    void OnActivate() override;
    void FrameTick() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    engine::Vec2 Heading() const;  // unit vector of its flight
    engine::Routine Disable();
};

}  // namespace game
