#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Keeps the held weapon's object active and the other five inactive. Sits inside the hero's
/// aiming arm; its children are the six held-weapon objects, each with a Gun.
class WeaponManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> AKsprite, M4sprite, Pistolsprite, Shotgunsprite, RPGsprite,
        M32Sprite;
    /// The lying-on-the-ground forms of the weapons.
    const engine::Template* AK = nullptr;
    const engine::Template* M4 = nullptr;
    const engine::Template* Pistol = nullptr;
    const engine::Template* Shotgun = nullptr;
    const engine::Template* RPG = nullptr;
    const engine::Template* M32 = nullptr;
    bool holdingPistol = false, holdingShotgun = false, holdingAK = false, holdingM4 = false,
         holdingRPG = false, holdingM32 = false;
    bool canDrop = false;
    const engine::Template* weaponHolding = nullptr;  ///< ground form of the held weapon
    bool dropTouch = false;
    std::vector<engine::Ref<engine::SceneObject>> Weapons;       ///< light, in shop-row order
    std::vector<engine::Ref<engine::SceneObject>> HeavyWeapons;  ///< heavy, in shop-row order

    static void Describe(engine::Describer<WeaponManager>& d);
    /// Gives every held gun the catalogue's picture of its weapon.
    void OnCreate() override;
    /// Hold, then with the debug keys on, Q drops the held weapon as its ground form.
    void FrameTick() override;

    void Hold();
    void DropTouch();
    /// Drops the held light weapon as `weaponDrop` on Q (debug keys) or after DropTouch; a
    /// button or animation event in data names the template it passes.
    void Drop(const engine::Template* weaponDrop);
    void CheckIfCanDrop();

    /// Holds the last weapon chosen in the inventory if the hero owns it, else the Pistol;
    /// without a stored choice the template's weapon stays (player/held_weapon_choice.hpp). The
    /// level's save loader runs it at the start, once the saves have said which weapons are bought.
    void TakeUpStoredWeapon();
    /// Keeps the held weapon as the one to take up at the next level start; nothing when no
    /// weapon is held.
    void RememberHeld();
};

}  // namespace game
