/*
 * Sells the heavy weapons of the menu shop by joining this panel's row list to the shared steps of
 * ShopBrowser. Each button operation looks up the row at weaponCounter and hands it to a base
 * method that asks, confirms or browses, while FrameTick redraws that row every frame. The base's
 * buy steps come back through two overrides, one to word the question in the player's language and
 * one for a purchase the coins don't cover.
 */
#include "progression/shop_panel2.hpp"

#include "engine/core/scene.hpp"
#include "progression/language_choice.hpp"

namespace game {
namespace {

constexpr float kEnglishQuestionSize = 40;

}  // namespace

void ShopPanel2::Describe(engine::Describer<ShopPanel2>& d) {
    d.Include<ShopBrowser>();
    d.Field("heavyWeapons", &ShopPanel2::heavyWeapons);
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

void ShopPanel2::OnActivate() {
    ShopBrowser::OnActivate();
    languageManager = GetScene().FindComponent<LanguageManager>();
}

void ShopPanel2::FrameTick() {
    // Here the cap follows the catalogue: with two heavy rows the controls go from level 3.
    if (auto* row = SelectedRow(heavyWeapons, weaponCounter)) {
        Redraw(*row, static_cast<int>(heavyWeapons.size()));
    }
}

void ShopPanel2::HeavyWeaponRight() {
    Browse(heavyWeapons, weaponCounter, +1);
}
void ShopPanel2::HeavyWeaponLeft() {
    Browse(heavyWeapons, weaponCounter, -1);
}
void ShopPanel2::HeavyWeaponBuyButton() {
    AskToBuy(SelectedRow(heavyWeapons, weaponCounter));
}
// The row is looked up again when the answer comes, not kept from HeavyWeaponBuyButton, so the
// weapon bought is the one weaponCounter points at now.
void ShopPanel2::HeavyWeaponSureYes() {
    ConfirmBuy(SelectedRow(heavyWeapons, weaponCounter));
}
void ShopPanel2::HeavyWeaponSureNo() {
    CloseBuyQuestion();
}
void ShopPanel2::HeavyWeaponsUpgradeButton() {
    AskUpgrade(SelectedRow(heavyWeapons, weaponCounter));
}
void ShopPanel2::HeavyWeaponUpgradeYesButton() {
    ConfirmUpgrade(SelectedRow(heavyWeapons, weaponCounter));
}
void ShopPanel2::HeavyWeaponUpgradeNoButton() {
    CloseUpgradeQuestion();
}
void ShopPanel2::LevelPanelColor() {
    TintBadge(SelectedRow(heavyWeapons, weaponCounter));
}

void ShopPanel2::ShowBuyQuestion(const std::string& name) {
    if (CurrentLanguage(languageManager, GetRuntime()) == kEnglish) {
        // Face and size are set for each English question, because the Georgian branch writes to
        // the same label with its own face. Without this, an English question could follow in the
        // Georgian one.
        areYouSureText->font = englishFont;
        areYouSureText->fontSize = kEnglishQuestionSize;
        ShopBrowser::ShowBuyQuestion(name);
    } else {
        ShowGeorgianBuyQuestion(*areYouSureText, georgianFont);
    }
}

void ShopPanel2::CoinsShortForPurchase() {
    // The buy flow calls this in place of a purchase. SetShown does nothing when no panel is set,
    // so a scene without one only gets the log line.
    SetShown(watchAdPanel, true);
    engine::Log("Reklama");
}

}  // namespace game
