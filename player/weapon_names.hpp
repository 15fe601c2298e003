#pragma once

#include <string>

namespace game {

/// The display names by which the inventory maps a chosen shop row to a holding flag.
struct WeaponNames {
    std::string AK_NAME = "AK-47";
    std::string M4_NAME = "M16A4";
    std::string SHOTGUN_NAME = "Shotgun";
    std::string PISTOL_NAME = "Pistol";
    std::string RPG_NAME = "RPG";
    std::string M32_NAME = "M32";
};

}  // namespace game
