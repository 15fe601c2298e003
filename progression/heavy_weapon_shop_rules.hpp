#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "player/gun.hpp"
#include "progression/catalogue_rows.hpp"
#include "progression/shop_browser.hpp"

namespace game {

/// A heavy weapon browser without the shop panel's extras: English question only, no
/// advertisement offer, a purchase saved at once. The save component takes the heavy row
/// count from it, so it is active whenever the shop panels are.
class HeavyWeaponShopRules : public ShopBrowser {
  public:
    engine::Ref<Gun> gun;  ///< own Gun, taken on activation; not used further
    std::vector<progression::HeavyShopGuns> HeavyWeapons;  ///< the heavy catalogue rows

    static void Describe(engine::Describer<HeavyWeaponShopRules>& d);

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
    void LevelPanelColor();
};

}  // namespace game
