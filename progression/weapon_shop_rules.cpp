/*
 * Runs a shop browser over a light and a heavy list that keep separate counters but share one set
 * of panels and labels. Buying and upgrading take two presses: one button asks, and the yes button
 * looks the selected row up again, so it acts on whatever row the counter points at by then. Ask
 * and Confirm are templates serving both row types, while browsing, drawing and upgrading go
 * through the shop functions. FrameTick redraws the selected rows every frame.
 */
#include "progression/weapon_shop_rules.hpp"

#include "engine/core/scene.hpp"
#include "progression/save_load.hpp"
#include "progression/shop_flow.hpp"

namespace game {

// `gun`, `image`, `saveLoad` and `scoreMenu` are not described here because OnActivate looks them
// up itself.
void WeaponShopRules::Describe(engine::Describer<WeaponShopRules>& d) {
    using W = WeaponShopRules;
    d.Field("weapons", &W::weapons);
    d.Field("heavyWeapons", &W::heavyWeapons);
    d.Field("priceTextPanel", &W::priceTextPanel);
    d.Field("areYouSure", &W::areYouSure);
    d.Field("buyPanel", &W::buyPanel);
    d.Field("upgradePanel", &W::upgradePanel);
    d.Field("areYouSureUpgrade", &W::areYouSureUpgrade);
    d.Field("weaponCounter", &W::weaponCounter);
    d.Field("heavyWeaponCounter", &W::heavyWeaponCounter);
    d.Field("priceText", &W::priceText);
    d.Field("areYouSureText", &W::areYouSureText);
    d.Field("levelText", &W::levelText);
    d.Field("levelPanel", &W::levelPanel);
    d.Operation("WeaponRight", &W::WeaponRight);
    d.Operation("WeaponLeft", &W::WeaponLeft);
    d.Operation("BuyButton", &W::BuyButton);
    d.Operation("SureYes", &W::SureYes);
    d.Operation("SureNo", &W::SureNo);
    d.Operation("UpgradeButton", &W::UpgradeButton);
    d.Operation("UpgradeYes", &W::UpgradeYes);
    d.Operation("UpgradeNo", &W::UpgradeNo);
    d.Operation("HeavyWeaponRight", &W::HeavyWeaponRight);
    d.Operation("HeavyWeaponLeft", &W::HeavyWeaponLeft);
    d.Operation("HeavyWeaponBuyButton", &W::HeavyWeaponBuyButton);
    d.Operation("HeavyWeaponSureYes", &W::HeavyWeaponSureYes);
    d.Operation("HeavyWeaponSureNo", &W::HeavyWeaponSureNo);
    d.Operation("HeavyWeaponsUpgradeButton", &W::HeavyWeaponsUpgradeButton);
    d.Operation("HeavyWeaponUpgradeYesButton", &W::HeavyWeaponUpgradeYesButton);
    d.Operation("HeavyWeaponUpgradeNoButton", &W::HeavyWeaponUpgradeNoButton);
}

void WeaponShopRules::OnActivate() {
    saveLoad = GetScene().FindComponent<SaveLoad>();
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    image = Object().GetComponent<engine::UiImage>();
    gun = Object().GetComponent<Gun>();
}

// The order matters: both rows draw onto the same widgets, so the heavy row overwrites the light
// one. If no heavy row is selected, for example with an empty list, the light row's drawing stays.
void WeaponShopRules::FrameTick() {
    if (auto* light = SelectedRow(weapons, weaponCounter)) {
        shop::Redraw(*this, *light, shop::kUpgradeCap);
    }
    if (auto* heavy = SelectedRow(heavyWeapons, heavyWeaponCounter)) {
        shop::Redraw(*this, *heavy, shop::kUpgradeCap);
        if (heavy->isUnlocked) LevelPanelColor();
    }
}

template <class Row>
void WeaponShopRules::Ask(Row* row) {
    if (!row) return;
    // The comparison is strict, so 500 coins are enough for a price of 500, while 499 only write
    // the log line and leave the question closed. Nothing is spent until Confirm.
    if (shop::Coins(scoreMenu) < row->price) {
        engine::Log("Reklama");
        return;
    }
    SetShown(areYouSure, true);
    if (areYouSureText) areYouSureText->SetText(shop::EnglishQuestion(row->name));
}

template <class Row>
void WeaponShopRules::Confirm(Row* row) {
    // Checked again here because the coins or the selection may have changed since Ask. The row
    // may be null at this point, and both pointers are dereferenced below, so MayBuy must refuse
    // when either is missing.
    if (!shop::MayBuy(row, scoreMenu)) {
        SetShown(areYouSure, false);
        engine::Log("Reklama");
        return;
    }
    shop::Buy(*row, *scoreMenu);
    // Saving has to follow Buy, or the stored data would lack the purchase. Without a save
    // component the purchase still stands in memory.
    if (saveLoad) saveLoad->SaveDataMenu();
    SetShown(areYouSure, false);
}

void WeaponShopRules::WeaponRight() {
    shop::Browse(*this, weapons, weaponCounter, +1);
}
void WeaponShopRules::WeaponLeft() {
    shop::Browse(*this, weapons, weaponCounter, -1);
}
void WeaponShopRules::BuyButton() {
    Ask(SelectedRow(weapons, weaponCounter));
}
void WeaponShopRules::SureYes() {
    Confirm(SelectedRow(weapons, weaponCounter));
}
// Declining only hides the question; coins and rows stay as they are.
void WeaponShopRules::SureNo() {
    SetShown(areYouSure, false);
}
void WeaponShopRules::UpgradeButton() {
    shop::AskUpgrade(*this, SelectedRow(weapons, weaponCounter));
}
// The whole component is passed along, which gives the shared upgrade code the panels, the coins
// and the save component.
void WeaponShopRules::UpgradeYes() {
    shop::ConfirmUpgrade(*this, SelectedRow(weapons, weaponCounter));
}
void WeaponShopRules::UpgradeNo() {
    SetShown(areYouSureUpgrade, false);
}

// Moves only the heavy counter, so the light selection keeps its place.
void WeaponShopRules::HeavyWeaponRight() {
    shop::Browse(*this, heavyWeapons, heavyWeaponCounter, +1);
}
void WeaponShopRules::HeavyWeaponLeft() {
    shop::Browse(*this, heavyWeapons, heavyWeaponCounter, -1);
}
void WeaponShopRules::HeavyWeaponBuyButton() {
    Ask(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponSureYes() {
    Confirm(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
// Hides the same panel as SureNo, since both kinds ask their purchase question there.
void WeaponShopRules::HeavyWeaponSureNo() {
    SetShown(areYouSure, false);
}
void WeaponShopRules::HeavyWeaponsUpgradeButton() {
    shop::AskUpgrade(*this, SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponUpgradeYesButton() {
    shop::ConfirmUpgrade(*this, SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponUpgradeNoButton() {
    SetShown(areYouSureUpgrade, false);
}

void WeaponShopRules::LevelPanelColor() {
    // With no light row selected, the badge keeps its present tint.
    if (auto* light = SelectedRow(weapons, weaponCounter)) {
        TintLevelBadge(levelPanel, LevelOf(*light));
    }
}

}  // namespace game
