/*
 * Runs the heavy weapon shop on the same pattern as the light one: buttons change the selected
 * row, the wallet and the confirmation panels, and FrameTick redraws the widgets from the row. A
 * purchase goes from the buy button's question to the yes button, which checks the coins again,
 * pays and then asks the save component for a menu save. Upgrades follow the same question and
 * answer but ask for no save here.
 */
#include "progression/shop_panel2.hpp"

#include "engine/core/scene.hpp"
#include "progression/language_choice.hpp"
#include "progression/save_load.hpp"
#include "progression/shop_flow.hpp"

namespace game {

void ShopPanel2::Describe(engine::Describer<ShopPanel2>& d) {
    d.Field("heavyWeapons", &ShopPanel2::heavyWeapons);
    d.Field("priceTextPanel", &ShopPanel2::priceTextPanel);
    d.Field("areYouSure", &ShopPanel2::areYouSure);
    d.Field("buyPanel", &ShopPanel2::buyPanel);
    d.Field("upgradePanel", &ShopPanel2::upgradePanel);
    d.Field("areYouSureUpgrade", &ShopPanel2::areYouSureUpgrade);
    d.Field("weaponCounter", &ShopPanel2::weaponCounter);
    d.Field("priceText", &ShopPanel2::priceText);
    d.Field("areYouSureText", &ShopPanel2::areYouSureText);
    d.Field("levelText", &ShopPanel2::levelText);
    d.Field("levelPanel", &ShopPanel2::levelPanel);
    d.Field("georgianFont", &ShopPanel2::georgianFont);
    d.Field("englishFont", &ShopPanel2::englishFont);
    d.Field("watchAdPanel", &ShopPanel2::watchAdPanel);
    d.Operation("HeavyWeaponRight", &ShopPanel2::HeavyWeaponRight);
    d.Operation("HeavyWeaponLeft", &ShopPanel2::HeavyWeaponLeft);
    d.Operation("HeavyWeaponBuyButton", &ShopPanel2::HeavyWeaponBuyButton);
    d.Operation("HeavyWeaponSureYes", &ShopPanel2::HeavyWeaponSureYes);
    d.Operation("HeavyWeaponSureNo", &ShopPanel2::HeavyWeaponSureNo);
    d.Operation("HeavyWeaponsUpgradeButton", &ShopPanel2::HeavyWeaponsUpgradeButton);
    d.Operation("HeavyWeaponUpgradeYesButton", &ShopPanel2::HeavyWeaponUpgradeYesButton);
    d.Operation("HeavyWeaponUpgradeNoButton", &ShopPanel2::HeavyWeaponUpgradeNoButton);
}

// The partners are looked up in the scene and may be missing, so the operations test them before
// use: without a wallet nothing can be bought or upgraded, and without a save component a purchase
// still goes through but is not saved at that moment.
void ShopPanel2::OnActivate() {
    saveLoad = GetScene().FindComponent<SaveLoad>();
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    languageManager = GetScene().FindComponent<LanguageManager>();
    image = Object().GetComponent<engine::UiImage>();
}

void ShopPanel2::FrameTick() {
    // Here the cap follows the catalogue: with two heavy rows the controls go from level 3.
    if (auto* row = SelectedRow(heavyWeapons, weaponCounter)) {
        // Adding a catalogue row therefore also raises the highest level that can still be
        // upgraded: with three rows, a level 3 weapon would keep its upgrade controls.
        shop::Redraw(*this, *row, static_cast<int>(heavyWeapons.size()));
    }
}

void ShopPanel2::HeavyWeaponRight() {
    shop::Browse(*this, heavyWeapons, weaponCounter, +1);
}
void ShopPanel2::HeavyWeaponLeft() {
    shop::Browse(*this, heavyWeapons, weaponCounter, -1);
}

void ShopPanel2::HeavyWeaponBuyButton() {
    auto* row = SelectedRow(heavyWeapons, weaponCounter);
    if (!row) return;
    // Only coins strictly below the price are short, so a player holding exactly the price gets
    // the question.
    if (shop::Coins(scoreMenu) < row->price) {
        SetShown(watchAdPanel, true);
        engine::Log("Reklama");
        return;
    }
    SetShown(areYouSure, true);
    // The confirmation panel is already open at this point; without a label it is shown with its
    // text untouched.
    if (!areYouSureText) return;
    if (CurrentLanguage(languageManager, GetRuntime()) == kEnglish) {
        // Both branches set font and size because they share one label, which would otherwise keep
        // the look of the question asked before in the other language.
        areYouSureText->font = englishFont;
        areYouSureText->fontSize = shop::kHeavyEnglishQuestionSize;
        areYouSureText->SetText(shop::EnglishQuestion(row->name));
    } else {
        areYouSureText->font = georgianFont;
        areYouSureText->fontSize = shop::kGeorgianQuestionSize;
        areYouSureText->SetText(shop::kGeorgianQuestion);
    }
}

void ShopPanel2::HeavyWeaponSureYes() {
    auto* row = SelectedRow(heavyWeapons, weaponCounter);
    // The same row is looked up afresh and checked again, since a tick or more has passed since
    // the question. Passing the check also guarantees that `row` and `scoreMenu` can be
    // dereferenced below.
    if (!shop::MayBuy(row, scoreMenu)) {
        SetShown(areYouSure, false);
        SetShown(watchAdPanel, true);
        engine::Log("Reklama");
        return;
    }
    shop::Buy(*row, *scoreMenu);
    // Must follow Buy, because SaveDataMenu collects from the scene before it writes. With 1500
    // coins and a price of 1000, the record then holds the bought row and 500 coins; saving first
    // would store the state before the purchase.
    if (saveLoad) saveLoad->SaveDataMenu();
    SetShown(areYouSure, false);
}

void ShopPanel2::HeavyWeaponSureNo() {
    SetShown(areYouSure, false);
}

void ShopPanel2::HeavyWeaponsUpgradeButton() {
    shop::AskUpgrade(*this, SelectedRow(heavyWeapons, weaponCounter));
}

void ShopPanel2::HeavyWeaponUpgradeYesButton() {
    // The new level and price live in the row, and the coins in the wallet, until some later menu
    // save collects them.
    shop::ConfirmUpgrade(*this, SelectedRow(heavyWeapons, weaponCounter));
}

void ShopPanel2::HeavyWeaponUpgradeNoButton() {
    SetShown(areYouSureUpgrade, false);
}

// Uses the selected row's level whether or not it is bought, and leaves the badge alone when no
// row is selected.
void ShopPanel2::LevelPanelColor() {
    if (auto* row = SelectedRow(heavyWeapons, weaponCounter)) {
        TintLevelBadge(levelPanel, LevelOf(*row));
    }
}

}  // namespace game
