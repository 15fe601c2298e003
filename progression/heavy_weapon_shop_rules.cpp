/*
 * Runs the heavy weapon shop: browsing moves the selection, and buying or upgrading takes a
 * question and then an answer. The handlers look the row up again through weaponCounter instead of
 * remembering it, so a yes applies to the row selected at that moment. Browsing, redrawing,
 * payment and upgrades are done by the shop helpers.
 */
#include "progression/heavy_weapon_shop_rules.hpp"

#include "engine/core/scene.hpp"
#include "progression/save_load.hpp"
#include "progression/shop_flow.hpp"

namespace game {

void HeavyWeaponShopRules::Describe(engine::Describer<HeavyWeaponShopRules>& d) {
    d.Field("HeavyWeapons", &HeavyWeaponShopRules::HeavyWeapons);
    d.Field("priceTextPanel", &HeavyWeaponShopRules::priceTextPanel);
    d.Field("areYouSure", &HeavyWeaponShopRules::areYouSure);
    d.Field("buyPanel", &HeavyWeaponShopRules::buyPanel);
    d.Field("upgradePanel", &HeavyWeaponShopRules::upgradePanel);
    d.Field("areYouSureUpgrade", &HeavyWeaponShopRules::areYouSureUpgrade);
    d.Field("weaponCounter", &HeavyWeaponShopRules::weaponCounter);
    d.Field("priceText", &HeavyWeaponShopRules::priceText);
    d.Field("areYouSureText", &HeavyWeaponShopRules::areYouSureText);
    d.Field("levelText", &HeavyWeaponShopRules::levelText);
    d.Field("levelPanel", &HeavyWeaponShopRules::levelPanel);
    d.Operation("WeaponRight", &HeavyWeaponShopRules::WeaponRight);
    d.Operation("WeaponLeft", &HeavyWeaponShopRules::WeaponLeft);
    d.Operation("BuyButton", &HeavyWeaponShopRules::BuyButton);
    d.Operation("SureYes", &HeavyWeaponShopRules::SureYes);
    d.Operation("SureNo", &HeavyWeaponShopRules::SureNo);
    d.Operation("UpgradeButton", &HeavyWeaponShopRules::UpgradeButton);
    d.Operation("UpgradeYes", &HeavyWeaponShopRules::UpgradeYes);
    d.Operation("UpgradeNo", &HeavyWeaponShopRules::UpgradeNo);
}

void HeavyWeaponShopRules::OnActivate() {
    saveLoad = GetScene().FindComponent<SaveLoad>();
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    image = Object().GetComponent<engine::UiImage>();
    gun = Object().GetComponent<Gun>();
}

void HeavyWeaponShopRules::FrameTick() {
    // Guards the redraw against a counter that has no row.
    if (auto* row = SelectedRow(HeavyWeapons, weaponCounter)) {
        shop::Redraw(*this, *row, shop::kUpgradeCap);
    }
}

void HeavyWeaponShopRules::WeaponRight() {
    shop::Browse(*this, HeavyWeapons, weaponCounter, +1);
}
void HeavyWeaponShopRules::WeaponLeft() {
    shop::Browse(*this, HeavyWeapons, weaponCounter, -1);
}

void HeavyWeaponShopRules::BuyButton() {
    auto* row = SelectedRow(HeavyWeapons, weaponCounter);
    if (!row) return;
    // Having exactly the price is enough: with 100 coins and a price of 100 the question opens,
    // with 99 it does not.
    if (shop::Coins(scoreMenu) < row->price) {
        engine::Log("Reklama");
        return;
    }
    SetShown(areYouSure, true);
    if (areYouSureText) areYouSureText->SetText(shop::EnglishQuestion(row->name));
}

void HeavyWeaponShopRules::SureYes() {
    auto* row = SelectedRow(HeavyWeapons, weaponCounter);
    // Checked again because coins or selection may have changed since the question opened. The row
    // and scoreMenu are dereferenced below once MayBuy agrees, so it has to refuse when either is
    // missing.
    if (!shop::MayBuy(row, scoreMenu)) {
        SetShown(areYouSure, false);
        engine::Log("Reklama");
        return;
    }
    shop::Buy(*row, *scoreMenu);
    // Saving follows the purchase so that the save can include it. Without a SaveLoad the purchase
    // still goes through, but is not saved here.
    if (saveLoad) saveLoad->SaveDataMenu();
    SetShown(areYouSure, false);
}

void HeavyWeaponShopRules::SureNo() {
    SetShown(areYouSure, false);
}

void HeavyWeaponShopRules::UpgradeButton() {
    // The row is passed on unchecked and may be null, so handling an empty selection is left to
    // the helper; UpgradeYes relies on the same.
    shop::AskUpgrade(*this, SelectedRow(HeavyWeapons, weaponCounter));
}

void HeavyWeaponShopRules::UpgradeYes() {
    shop::ConfirmUpgrade(*this, SelectedRow(HeavyWeapons, weaponCounter));
}

void HeavyWeaponShopRules::UpgradeNo() {
    SetShown(areYouSureUpgrade, false);
}

void HeavyWeaponShopRules::LevelPanelColor() {
    // Without a selected row there is no level to show, and the badge is left as it is.
    if (auto* row = SelectedRow(HeavyWeapons, weaponCounter)) {
        TintLevelBadge(levelPanel, LevelOf(*row));
    }
}

}  // namespace game
