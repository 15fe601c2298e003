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

/// The light weapons of the menu shop: browse one weapon at a time, buy it (saved with the
/// next menu save, when the shop closes), upgrade it up to level 4. Sits on the interface
/// image that shows the selected weapon.
class ShopPanel1 : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image;                  ///< own image, taken on activation
    std::vector<progression::ShopGuns> weapons;          ///< the light catalogue rows
    engine::Ref<engine::SceneObject> priceTextPanel;     ///< the price area
    engine::Ref<engine::SceneObject> areYouSure;         ///< buy confirmation
    engine::Ref<engine::SceneObject> buyPanel;           ///< buy button area
    engine::Ref<engine::SceneObject> upgradePanel;       ///< upgrade button area
    engine::Ref<engine::SceneObject> areYouSureUpgrade;  ///< upgrade confirmation
    int weaponCounter = 0;                               ///< selected row
    engine::Ref<engine::TextLabel> priceText;            ///< price or upgrade price
    engine::Ref<engine::TextLabel> areYouSureText;       ///< the buy question
    engine::Ref<engine::TextLabel> areYouSureTextGe;     ///< not used by the operations
    engine::Ref<SaveLoad> saveLoad;                      ///< found on activation
    engine::Ref<engine::TextLabel> levelText;            ///< "LEVEL : n"
    engine::Ref<engine::SceneObject> levelPanel;         ///< level badge (with an Image)
    engine::Ref<LanguageManager> languageManager;        ///< found on activation; its language
    engine::FontFace georgianFont = engine::FontFace::Georgian;  ///< of the Georgian question
    engine::FontFace englishFont = engine::FontFace::English;    ///< of the English question
    engine::Ref<ScoreMenu> scoreMenu;               ///< the wallet, found on activation
    engine::Ref<engine::SceneObject> watchAdPanel;  ///< offered when coins are short

    static void Describe(engine::Describer<ShopPanel1>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    /// Asks to confirm the purchase, or offers a rewarded video when coins are short.
    void BuyButton();
    /// Buys the selected weapon if it is still not bought and the coins still suffice.
    void SureYes();
    void SureNo();
    /// Asks to confirm the upgrade when the coins suffice.
    void UpgradeButton();
    /// Upgrades the selected weapon if the coins still suffice.
    void UpgradeYes();
    void UpgradeNo();
    void LevelPanelColor();
};

}  // namespace game
