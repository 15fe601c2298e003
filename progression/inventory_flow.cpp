/*
 * Turns a weapon's name into one of six holding flags on the WeaponManager; clearing has to come
 * first, because setting one flag leaves the other five as they are.
 */
#include "progression/inventory_flow.hpp"

namespace game::inventory {

void ClearHolding(WeaponManager& m) {
    m.holdingAK = false;
    m.holdingPistol = false;
    m.holdingShotgun = false;
    m.holdingM4 = false;
    m.holdingRPG = false;
    m.holdingM32 = false;
}

void HoldByName(WeaponManager& m, const WeaponNames& names, Kind kind, const std::string& name) {
    if (kind == Kind::Light) {
        if (name == names.AK_NAME)
            m.holdingAK = true;
        else if (name == names.M4_NAME)
            m.holdingM4 = true;
        else if (name == names.SHOTGUN_NAME)
            m.holdingShotgun = true;
        else if (name == names.PISTOL_NAME)
            m.holdingPistol = true;
    } else {
        // Only two names are compared here, so a light weapon's name passed with Kind::Heavy sets
        // no flag.
        if (name == names.RPG_NAME)
            m.holdingRPG = true;
        else if (name == names.M32_NAME)
            m.holdingM32 = true;
    }
}

}  // namespace game::inventory
