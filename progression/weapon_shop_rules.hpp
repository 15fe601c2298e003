#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "player/gun.hpp"
#include "progression/catalogue_rows.hpp"
#include "progression/shop_browser.hpp"

namespace game {

/// Light and heavy weapons in one browser, English only, every purchase saved at once. Both
/// kinds draw onto the same widgets, the heavy row last; `weaponCounter` selects the light
/// row. The save component takes the light and heavy row counts from it when it returns
/// saved rows, so it is active whenever the shop panels are.
class WeaponShopRules : public ShopBrowser {
  public:
    engine::Ref<Gun> gun;                        ///< own Gun, taken on activation; not used further
    std::vector<progression::ShopGuns> weapons;  ///< the light catalogue rows
    std::vector<progression::HeavyShopGuns> heavyWeapons;  ///< the heavy catalogue rows
    int heavyWeaponCounter = 0;                            ///< selected heavy row

    static void Describe(engine::Describer<WeaponShopRules>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    void BuyButton();
    void SureYes();
    void SureNo();
    void UpgradeButton();
    void UpgradeYes();
    void UpgradeNo();
    void HeavyWeaponRight();
    void HeavyWeaponLeft();
    void HeavyWeaponBuyButton();
    void HeavyWeaponSureYes();
    void HeavyWeaponSureNo();
    void HeavyWeaponsUpgradeButton();
    void HeavyWeaponUpgradeYesButton();
    void HeavyWeaponUpgradeNoButton();
    /// Tints the badge by the selected light row's level (also after drawing the heavy row).
    void LevelPanelColor();
};

}  // namespace game
