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

/// A heavy weapon browser without the shop panel's extras: English question only, no
/// advertisement offer, a purchase saved at once. The save component takes the heavy row
/// count from it, so it is active whenever the shop panels are.
class HeavyWeaponShopRules : public engine::Component {
  public:
    engine::Ref<Gun> gun;                ///< own Gun, taken on activation; not used further
    engine::Ref<engine::UiImage> image;  ///< own image, taken on activation
    std::vector<progression::HeavyShopGuns> HeavyWeapons;  ///< the heavy catalogue rows
    engine::Ref<engine::SceneObject> priceTextPanel;
    engine::Ref<engine::SceneObject> areYouSure;
    engine::Ref<engine::SceneObject> buyPanel;
    engine::Ref<engine::SceneObject> upgradePanel;
    engine::Ref<engine::SceneObject> areYouSureUpgrade;
    int weaponCounter = 0;  ///< selected row
    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<engine::TextLabel> areYouSureText;
    engine::Ref<SaveLoad> saveLoad;  ///< found on activation
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<ScoreMenu> scoreMenu;  ///< found on activation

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
