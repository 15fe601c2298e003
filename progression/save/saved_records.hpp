#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progression/save/weapon_upgrade_holder.hpp"

namespace progression {

// The records of the two save files. Member order is the order in the stream.

/// A saved light weapon row.
struct ShopGunsData {
    /// The catalogue row's holder object itself when collected; a fresh level-0 holder before.
    std::shared_ptr<WeaponUpgradeHolder> weaponUpgradeHolder =
        std::make_shared<WeaponUpgradeHolder>();
    std::string name;         ///< copy of the row's name; not returned on load
    float price = 0;          ///< copy of the purchase price, coins; not returned on load
    bool isUnlocked = false;  ///< bought
    bool isEquipped = false;  ///< always saved as false
    float upgradePrice = 0;   ///< price of the next upgrade, coins
};

/// A saved heavy weapon row (a heavy weapon's upgrade price is not saved).
struct HeavyShopGunsData {
    /// The heavy catalogue row's holder object itself when collected.
    std::shared_ptr<HeavyWeaponUpgradeHolder> HeavyweaponUpgradeHolder =
        std::make_shared<HeavyWeaponUpgradeHolder>();
    std::string name;         ///< copy; not returned on load
    float price = 0;          ///< copy, coins; not returned on load
    bool isUnlocked = false;  ///< bought
    bool isEquipped = false;  ///< always saved as false
};

/// The saved totals: the wallet the menu shows and spends.
struct PlayerScoreData {
    float khinkali = 0;  ///< khinkali total
    float coin = 0;      ///< coin total
};

/// The wallet record carried unchanged from menu file to menu file.
struct ScoreMenuData {
    float khinkali = 0;  ///< khinkali
    float coin = 0;      ///< coins
};

/// Root of the menu file.
struct DataToSaveMenu {
    std::vector<ShopGunsData> shopGunsData;            ///< one per light catalogue row
    std::vector<HeavyShopGunsData> heavyShopGunsData;  ///< one per heavy catalogue row
    ScoreMenuData scoreMenuData;                       ///< carried along, never returned
};

/// Root of the gameplay file.
struct DataToSaveGameplay {
    PlayerScoreData playerScoreData;  ///< the saved totals
};

}  // namespace progression
