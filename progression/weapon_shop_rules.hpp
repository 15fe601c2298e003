#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/gun.hpp"
#include "progression/save/shop_guns.hpp"
#include "progression/score_menu.hpp"

namespace game {

class SaveLoad;

/// Light and heavy weapons in one browser, English only, every purchase saved at once. Both
/// kinds draw onto the same widgets, the heavy row last. The save component takes the light
/// and heavy row counts from it when it returns saved rows, so it is active whenever the
/// shop panels are.
class WeaponShopRules : public engine::Component {
  public:
    engine::Ref<Gun> gun;                        ///< own Gun, taken on activation; not used further
    engine::Ref<engine::UiImage> image;          ///< own image, taken on activation
    std::vector<progression::ShopGuns> weapons;  ///< the light catalogue rows
    std::vector<progression::HeavyShopGuns> heavyWeapons;  ///< the heavy catalogue rows
    engine::Ref<engine::SceneObject> priceTextPanel;
    engine::Ref<engine::SceneObject> areYouSure;
    engine::Ref<engine::SceneObject> buyPanel;
    engine::Ref<engine::SceneObject> upgradePanel;
    engine::Ref<engine::SceneObject> areYouSureUpgrade;
    int weaponCounter = 0;       ///< selected light row
    int heavyWeaponCounter = 0;  ///< selected heavy row
    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<engine::TextLabel> areYouSureText;
    engine::Ref<SaveLoad> saveLoad;  ///< found on activation
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<ScoreMenu> scoreMenu;  ///< found on activation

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

  private:
    template <class Row>
    void Ask(Row* row);
    template <class Row>
    void Confirm(Row* row);
};

}  // namespace game
