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

/// The light weapons of the menu shop: browse one weapon at a time, buy it (saved with the
/// next menu save, when the shop closes), upgrade it up to level 4. The buy question is
/// English or Georgian, and coins too few for a purchase offer a rewarded video.
class ShopPanel1 : public ShopBrowser {
  public:
    std::vector<progression::ShopGuns> weapons;       ///< the light catalogue rows
    engine::Ref<engine::TextLabel> areYouSureTextGe;  ///< not used by the operations
    engine::Ref<LanguageManager> languageManager;     ///< found on activation; its language
    engine::FontFace georgianFont = engine::FontFace::Georgian;  ///< of the Georgian question
    engine::FontFace englishFont = engine::FontFace::English;    ///< of the English question
    engine::Ref<engine::SceneObject> watchAdPanel;               ///< offered when coins are short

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

  protected:
    void ShowBuyQuestion(const std::string& name) override;
    void CoinsShortForPurchase() override;
    bool SavesPurchaseAtOnce() const override { return false; }
};

}  // namespace game
