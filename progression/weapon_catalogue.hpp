#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/describe.hpp"

namespace game {

/// Which of the shop's two lists a weapon is in.
enum class WeaponKind { Light, Heavy };

/// One weapon as the shop and the inventory start with it (before the saves say otherwise).
struct CatalogueWeapon {
    std::string name;  ///< shown in the buy question; the inventory holds it by name
    WeaponKind kind = WeaponKind::Light;
    float price = 0;          ///< purchase price, coins
    float upgradePrice = 0;   ///< price of the first upgrade, coins
    std::string sprite;       ///< picture shown while browsing
    bool isUnlocked = false;  ///< bought from the start
    int level = 0;            ///< starting upgrade level, 0 to 4
};

/// The game's weapons, written once in assets/weapons.json:
///
///     {"weapons": [{"name": "AK-47", "kind": "light", "price": 1500, "upgradePrice": 400,
///                   "sprite": "weapon_ak47", "isUnlocked": false, "level": 0}, ...]}
///
/// Every light row list of a scene is its light weapons in file order, and every heavy row
/// list its heavy weapons; the save files match rows by that position.
struct WeaponCatalogue {
    std::vector<CatalogueWeapon> weapons;  ///< in file order, light and heavy mixed

    /// Reads `file`; throws engine::LoadError naming the file, the weapon and the field when
    /// it is missing or malformed, or lists no light or no heavy weapon.
    static WeaponCatalogue Load(const std::filesystem::path& file);
    /// weapons.json in an assets folder.
    static WeaponCatalogue FromAssets(const std::filesystem::path& assetsDir);

    /// The weapons of one kind as row data, in file order, each with its upgrade holder under
    /// the field name that kind's rows use.
    engine::Json Rows(WeaponKind kind) const;
};

}  // namespace game
