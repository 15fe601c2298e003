/*
 * Applies the shared browsing, buying and upgrading steps to a single row list. Each button
 * operation that needs a row looks it up afresh from weapons and weaponCounter and passes it to
 * the base class, which tests for null. Buttons change only the row, the wallet or a panel's
 * visibility; FrameTick redraws the selected row, so a new level or price appears without a
 * refresh call.
 */
#include "progression/shop_panel1.hpp"

#include "engine/core/scene.hpp"
#include "progression/language_choice.hpp"

namespace game {

void ShopPanel1::Describe(engine::Describer<ShopPanel1>& d) {
    d.Include<ShopBrowser>();
    d.Field("weapons", &ShopPanel1::weapons);
    d.Field("areYouSureTextGe", &ShopPanel1::areYouSureTextGe);
    d.Field("georgianFont", &ShopPanel1::georgianFont);
    d.Field("englishFont", &ShopPanel1::englishFont);
    d.Field("watchAdPanel", &ShopPanel1::watchAdPanel);
    d.Operation("WeaponRight", &ShopPanel1::WeaponRight);
    d.Operation("WeaponLeft", &ShopPanel1::WeaponLeft);
    d.Operation("BuyButton", &ShopPanel1::BuyButton);
    d.Operation("SureYes", &ShopPanel1::SureYes);
    d.Operation("SureNo", &ShopPanel1::SureNo);
    d.Operation("UpgradeButton", &ShopPanel1::UpgradeButton);
    d.Operation("UpgradeYes", &ShopPanel1::UpgradeYes);
    d.Operation("UpgradeNo", &ShopPanel1::UpgradeNo);
}

void ShopPanel1::OnActivate() {
    ShopBrowser::OnActivate();
    languageManager = GetScene().FindComponent<LanguageManager>();
}

void ShopPanel1::FrameTick() {
    // With the cap at 3, a bought row at level 3 still shows the upgrade controls and one at level
    // 4 hides them.
    if (auto* row = SelectedRow(weapons, weaponCounter)) Redraw(*row, kUpgradeCap);
}

void ShopPanel1::WeaponRight() {
    Browse(weapons, weaponCounter, +1);
}
void ShopPanel1::WeaponLeft() {
    Browse(weapons, weaponCounter, -1);
}
void ShopPanel1::BuyButton() {
    AskToBuy(SelectedRow(weapons, weaponCounter));
}
void ShopPanel1::SureYes() {
    ConfirmBuy(SelectedRow(weapons, weaponCounter));
}
void ShopPanel1::SureNo() {
    CloseBuyQuestion();
}
void ShopPanel1::UpgradeButton() {
    AskUpgrade(SelectedRow(weapons, weaponCounter));
}
void ShopPanel1::UpgradeYes() {
    // With 900 coins and an upgrade price of 500, this leaves 400 coins and makes the next upgrade
    // cost 800.
    ConfirmUpgrade(SelectedRow(weapons, weaponCounter));
}
void ShopPanel1::UpgradeNo() {
    CloseUpgradeQuestion();
}
void ShopPanel1::LevelPanelColor() {
    TintBadge(SelectedRow(weapons, weaponCounter));
}

void ShopPanel1::ShowBuyQuestion(const std::string& name) {
    // The English question keeps whatever font and size the label has.
    if (CurrentLanguage(languageManager, GetRuntime()) == kEnglish) {
        ShopBrowser::ShowBuyQuestion(name);
    } else {
        ShowGeorgianBuyQuestion(*areYouSureText, georgianFont);
    }
}

void ShopPanel1::CoinsShortForPurchase() {
    // Reached from the buy button, and also from SureYes when the coins have fallen below the
    // price since the question was shown.
    SetShown(watchAdPanel, true);
    engine::Log("Reklama");
}

}  // namespace game
