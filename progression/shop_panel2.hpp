#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "progression/catalogue_rows.hpp"
#include "progression/shop_browser.hpp"

namespace game {

class LanguageManager;

/// The heavy weapons of the menu shop. As the light shop, except that a purchase is saved at
/// once, the English question is set in the English face at size 40, and the upgrade
/// controls go once the level passes the number of heavy rows.
class ShopPanel2 : public ShopBrowser {
  public:
    std::vector<progression::HeavyShopGuns> heavyWeapons;  ///< the heavy catalogue rows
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

  protected:
    void ShowBuyQuestion(const std::string& name) override;
    void CoinsShortForPurchase() override;
};

}  // namespace game
