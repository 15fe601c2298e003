#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "progression/save/shop_guns.hpp"
#include "progression/score_menu.hpp"

namespace game {

class SaveLoad;
class LanguageManager;

/// The heavy weapons of the menu shop. As the light shop, except that a purchase is saved at
/// once and the upgrade controls go once the level passes the number of heavy rows.
class ShopPanel2 : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image;                    ///< own image, taken on activation
    std::vector<progression::HeavyShopGuns> heavyWeapons;  ///< the heavy catalogue rows
    engine::Ref<engine::SceneObject> priceTextPanel;       ///< the price area
    engine::Ref<engine::SceneObject> areYouSure;           ///< buy confirmation
    engine::Ref<engine::SceneObject> buyPanel;             ///< buy button area
    engine::Ref<engine::SceneObject> upgradePanel;         ///< upgrade button area
    engine::Ref<engine::SceneObject> areYouSureUpgrade;    ///< upgrade confirmation
    int weaponCounter = 0;                                 ///< selected row
    engine::Ref<engine::TextLabel> priceText;              ///< price or upgrade price
    engine::Ref<engine::TextLabel> areYouSureText;         ///< the buy question
    engine::Ref<SaveLoad> saveLoad;                        ///< found on activation
    engine::Ref<engine::TextLabel> levelText;              ///< "LEVEL : n"
    engine::Ref<engine::SceneObject> levelPanel;           ///< level badge (with an Image)
    engine::Ref<ScoreMenu> scoreMenu;                      ///< the wallet, found on activation
    engine::Ref<LanguageManager> languageManager;          ///< found on activation; its language
    engine::FontFace georgianFont = engine::FontFace::Georgian;  ///< of the Georgian question
    engine::FontFace englishFont = engine::FontFace::English;    ///< of the English question
    engine::Ref<engine::SceneObject> watchAdPanel;               ///< offered when coins are short

    static void Describe(engine::Describer<ShopPanel2>& d);

    void OnActivate() override;
    void FrameTick() override;

    void HeavyWeaponRight();
    void HeavyWeaponLeft();
    void HeavyWeaponBuyButton();
    /// Buys the selected weapon (if still not bought and affordable) and saves at once.
    void HeavyWeaponSureYes();
    void HeavyWeaponSureNo();
    void HeavyWeaponsUpgradeButton();
    void HeavyWeaponUpgradeYesButton();
    void HeavyWeaponUpgradeNoButton();
    void LevelPanelColor();
};

}  // namespace game
