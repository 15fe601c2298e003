#pragma once

#include <memory>
#include <string>

#include "engine/data/describe.hpp"
#include "progression/save/weapon_upgrade_holder.hpp"

namespace progression {

/// A light weapon row of the catalogue (scene data of the shop and the inventory). Not saved
/// itself: saving copies it into a ShopGunsData that shares its holder.
struct ShopGuns {
    std::string name;  ///< weapon name, e.g. "AK-47"
    /// Upgrade level; after a menu load the saved row's holder object itself.
    std::shared_ptr<WeaponUpgradeHolder> weaponUpgradeHolder =
        std::make_shared<WeaponUpgradeHolder>();
    float price = 0;          ///< purchase price, coins
    float upgradePrice = 0;   ///< price of the next upgrade, coins
    std::string sprite;       ///< name of the picture shown while browsing; never saved
    bool isUnlocked = false;  ///< bought
    bool isEquipped = false;  ///< chosen in the inventory; never saved

    /// Every field is scene data (the catalogue's starting values).
    static void Describe(engine::Describer<ShopGuns>& d);
};

/// A heavy weapon row of the catalogue; the same fields with the heavy holder.
struct HeavyShopGuns {
    std::string name;  ///< weapon name, e.g. "RPG"
    /// Upgrade level; after a menu load the saved row's holder object itself.
    std::shared_ptr<HeavyWeaponUpgradeHolder> HeavyweaponUpgradeHolder =
        std::make_shared<HeavyWeaponUpgradeHolder>();
    float price = 0;          ///< purchase price, coins
    float upgradePrice = 0;   ///< price of the next upgrade, coins; not saved for heavy rows
    std::string sprite;       ///< name of the picture shown while browsing; never saved
    bool isUnlocked = false;  ///< bought
    bool isEquipped = false;  ///< chosen in the inventory; never saved

    static void Describe(engine::Describer<HeavyShopGuns>& d);
};

}  // namespace progression
