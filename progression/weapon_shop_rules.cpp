/*
 * Runs a shop where light and heavy weapons share one set of widgets and one pair of buy and
 * upgrade questions. Light operations use weapons with weaponCounter, heavy ones heavyWeapons with
 * heavyWeaponCounter; both then go through the same ShopBrowser steps. FrameTick redraws both
 * selected rows every frame, the heavy one over the light one.
 */
#include "progression/weapon_shop_rules.hpp"

namespace game {

void WeaponShopRules::Describe(engine::Describer<WeaponShopRules>& d) {
    using W = WeaponShopRules;
    d.Include<ShopBrowser>();
    d.Field("weapons", &W::weapons);
    d.Field("heavyWeapons", &W::heavyWeapons);
    d.Field("heavyWeaponCounter", &W::heavyWeaponCounter);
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
    ShopBrowser::OnActivate();
    gun = Object().GetComponent<Gun>();
}

void WeaponShopRules::FrameTick() {
    // Both kinds use the fixed kUpgradeCap, unlike ShopPanel2, where the cap is the number of
    // heavy rows. An index outside a list skips that row's drawing and leaves the other's alone.
    if (auto* light = SelectedRow(weapons, weaponCounter)) Redraw(*light, kUpgradeCap);
    if (auto* heavy = SelectedRow(heavyWeapons, heavyWeaponCounter)) {
        Redraw(*heavy, kUpgradeCap);
        // This must follow the heavy Redraw: it tints the badge again from the selected light row,
        // so for a bought heavy weapon the light row's level has the last word.
        if (heavy->isUnlocked) LevelPanelColor();
    }
}

void WeaponShopRules::WeaponRight() {
    Browse(weapons, weaponCounter, +1);
}
void WeaponShopRules::WeaponLeft() {
    Browse(weapons, weaponCounter, -1);
}
void WeaponShopRules::BuyButton() {
    AskToBuy(SelectedRow(weapons, weaponCounter));
}
// The question does not carry a row from here. The operation called for the answer picks the list,
// so the light question's yes button must lead to this one and the heavy question's to
// HeavyWeaponSureYes.
void WeaponShopRules::SureYes() {
    ConfirmBuy(SelectedRow(weapons, weaponCounter));
}
// Closes the same question as HeavyWeaponSureNo, since both kinds ask through the base's single
// one. No row is needed to decline.
void WeaponShopRules::SureNo() {
    CloseBuyQuestion();
}
void WeaponShopRules::UpgradeButton() {
    AskUpgrade(SelectedRow(weapons, weaponCounter));
}
void WeaponShopRules::UpgradeYes() {
    ConfirmUpgrade(SelectedRow(weapons, weaponCounter));
}
void WeaponShopRules::UpgradeNo() {
    CloseUpgradeQuestion();
}

void WeaponShopRules::HeavyWeaponRight() {
    Browse(heavyWeapons, heavyWeaponCounter, +1);
}
void WeaponShopRules::HeavyWeaponLeft() {
    Browse(heavyWeapons, heavyWeaponCounter, -1);
}
void WeaponShopRules::HeavyWeaponBuyButton() {
    AskToBuy(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
// Uses the heavy index as it stands at the answer, so browsing while the question is open changes
// what is bought.
void WeaponShopRules::HeavyWeaponSureYes() {
    ConfirmBuy(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponSureNo() {
    CloseBuyQuestion();
}
void WeaponShopRules::HeavyWeaponsUpgradeButton() {
    AskUpgrade(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponUpgradeYesButton() {
    ConfirmUpgrade(SelectedRow(heavyWeapons, heavyWeaponCounter));
}
void WeaponShopRules::HeavyWeaponUpgradeNoButton() {
    CloseUpgradeQuestion();
}

void WeaponShopRules::LevelPanelColor() {
    TintBadge(SelectedRow(weapons, weaponCounter));
}

}  // namespace game
