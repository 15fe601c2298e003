#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "player/weapon_catalogue.hpp"

namespace game {

/// The firing parameters of one held weapon. The upgrade level raises them once, at the
/// weapon object's first activation (the save loader sets `level` before that).
class Gun : public engine::Component {
  public:
    /// Which weapon it is, named by its catalogue id; its name and picture come from the
    /// catalogue. Only the shotgun's level bonus differs.
    CatalogueWeapon weapon;
    float speed = 0;        ///< projectile launch speed, units per second
    float impactForce = 0;  ///< knock-back speed the bullets give to enemies
    float recoil = 0;       ///< spread, ± degrees per bullet
    int damagerandom1 = 0;  ///< lowest bullet damage (and rocket / grenade damage)
    int damagerandom2 = 0;  ///< highest bullet damage, excluded
    float delay = 0;        ///< seconds between two shots
    engine::Ref<engine::SceneObject> bulletPos;  ///< muzzle point
    bool isUnlocked = false;                     ///< copied from the saves; not read during play
    float explosionForce = 0;                    ///< push speed of the weapon's explosions
    int level = 0;                               ///< upgrade level 0..4

    static void Describe(engine::Describer<Gun>& d);
    void OnCreate() override;

    /// Adds the bonus of `level` to the designer-set values (called once).
    void ApplyLevelBonus();
};

}  // namespace game
