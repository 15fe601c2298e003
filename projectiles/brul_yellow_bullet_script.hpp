#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CuePlayer;
class WeaponManager;

/// The bullet of the AK, M4 and Shotgun. The arm launches its body; on activation it takes
/// the held weapon's damage range and knock-back (so upgrades reach it) and ends at its
/// first contact or after 4 s.
class BrulYellowBulletScript : public engine::Component {
  public:
    int damage = 0;                               ///< drawn on each activation
    int damageRandom1 = 0;                        ///< from the held Gun: lowest damage (included)
    int damageRandom2 = 1;                        ///< from the held Gun: highest damage (excluded)
    float impactForce = 0;                        ///< from the held Gun: knock-back speed, units/s
    float speed = 0;                              ///< from the held Gun (the arm sets the velocity)
    engine::Ref<WeaponManager> weaponManager;     ///< found on activation
    const engine::Template* particles = nullptr;  ///< hit effect, every contact
    const engine::Template* damageText = nullptr;         ///< floating number
    const engine::Template* explosionParticle = nullptr;  ///< hit in a boss's back
    const engine::Template* armorPrefab = nullptr;        ///< hit on a boss's armour
    engine::Ref<engine::Body2D> rb;                       ///< own body
    engine::Ref<CuePlayer> soundManager;                  ///< found on activation

    static void Describe(engine::Describer<BrulYellowBulletScript>& d);

    void OnActivate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

    /// Copies speed, damage range and knock-back from the held weapon's Gun.
    void CheckWeapon();

  private:
    engine::Routine Disable();
};

}  // namespace game
