/*
 * Runs the light weapon shop as a set of button operations over one selected row. The buttons
 * change only the row, the wallet, the selection and the confirmation panels; FrameTick then
 * redraws the price, level and buy or upgrade controls from the row, so a purchase shows at the
 * next tick. Buying and upgrading each take two steps, a question and a yes, and the coins are
 * checked at both. The shared steps are the templates in shop_flow.hpp, which reach this class's
 * widgets by member name.
 */
#include "progression/shop_panel1.hpp"

#include "engine/core/scene.hpp"
#include "progression/language_choice.hpp"
#include "progression/save_load.hpp"
#include "progression/shop_flow.hpp"

namespace game {

// `image`, `saveLoad`, `scoreMenu` and `languageManager` are not listed here; OnActivate sets
// them.
void ShopPanel1::Describe(engine::Describer<ShopPanel1>& d) {
    d.Field("weapons", &ShopPanel1::weapons);
    d.Field("priceTextPanel", &ShopPanel1::priceTextPanel);
    d.Field("areYouSure", &ShopPanel1::areYouSure);
    d.Field("buyPanel", &ShopPanel1::buyPanel);
    d.Field("upgradePanel", &ShopPanel1::upgradePanel);
    d.Field("areYouSureUpgrade", &ShopPanel1::areYouSureUpgrade);
    d.Field("weaponCounter", &ShopPanel1::weaponCounter);
    d.Field("priceText", &ShopPanel1::priceText);
    d.Field("areYouSureText", &ShopPanel1::areYouSureText);
    d.Field("areYouSureTextGe", &ShopPanel1::areYouSureTextGe);
    d.Field("levelText", &ShopPanel1::levelText);
    d.Field("levelPanel", &ShopPanel1::levelPanel);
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
    saveLoad = GetScene().FindComponent<SaveLoad>();
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    languageManager = GetScene().FindComponent<LanguageManager>();
    image = Object().GetComponent<engine::UiImage>();
}

void ShopPanel1::FrameTick() {
    // With no selected row the widgets stay as they were. The cap of 3 is compared with "above",
    // so a row at level 3 still shows its upgrade controls and loses them, with the price, once it
    // reaches 4.
    if (auto* row = SelectedRow(weapons, weaponCounter))
        shop::Redraw(*this, *row, shop::kUpgradeCap);
}

void ShopPanel1::WeaponRight() {
    shop::Browse(*this, weapons, weaponCounter, +1);
}
void ShopPanel1::WeaponLeft() {
    shop::Browse(*this, weapons, weaponCounter, -1);
}

void ShopPanel1::BuyButton() {
    auto* row = SelectedRow(weapons, weaponCounter);
    if (!row) return;
    // A missing wallet counts as 0 coins. Coins equal to the price are enough: at a price of 500,
    // 499 coins lead to the video offer and 500 to the question.
    if (shop::Coins(scoreMenu) < row->price) {
        SetShown(watchAdPanel, true);
        engine::Log("Reklama");
        return;
    }
    SetShown(areYouSure, true);
    if (!areYouSureText) return;
    if (CurrentLanguage(languageManager, GetRuntime()) == kEnglish) {
        areYouSureText->SetText(shop::EnglishQuestion(row->name));
    } else {
        areYouSureText->font = georgianFont;
        areYouSureText->fontSize = shop::kGeorgianQuestionSize;
        areYouSureText->SetText(shop::kGeorgianQuestion);
    }
}

void ShopPanel1::SureYes() {
    auto* row = SelectedRow(weapons, weaponCounter);
    SetShown(areYouSure, false);
    // This check must come before the purchase, which dereferences both `row` and `scoreMenu`:
    // MayBuy is false when either is missing.
    if (!shop::MayBuy(row, scoreMenu)) {
        SetShown(watchAdPanel, true);
        engine::Log("Reklama");
        return;
    }
    shop::Buy(*row, *scoreMenu);
}

void ShopPanel1::SureNo() {
    SetShown(areYouSure, false);
}

void ShopPanel1::UpgradeButton() {
    shop::AskUpgrade(*this, SelectedRow(weapons, weaponCounter));
}

void ShopPanel1::UpgradeYes() {
    // ConfirmUpgrade closes the question first, then checks the coins again. With 1200 coins and
    // an upgrade price of 500, a yes leaves 700 coins and raises the price to 800, so the next
    // upgrade is out of reach.
    shop::ConfirmUpgrade(*this, SelectedRow(weapons, weaponCounter));
}

void ShopPanel1::UpgradeNo() {
    SetShown(areYouSureUpgrade, false);
}

// Tints the badge on demand for the selected row, bought or not; Redraw does so only for a bought
// row.
void ShopPanel1::LevelPanelColor() {
    if (auto* row = SelectedRow(weapons, weaponCounter)) TintLevelBadge(levelPanel, LevelOf(*row));
}

}  // namespace game
