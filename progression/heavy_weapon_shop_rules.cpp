/*
 * Connects the heavy weapon rows to the steps inherited from ShopBrowser. Buying and upgrading
 * each run as a question, then a yes or no operation, and weaponCounter is the state they share.
 * No operation keeps the row it worked on: each looks it up again, so a yes acts on the row
 * selected at that moment.
 */
#include "progression/heavy_weapon_shop_rules.hpp"

namespace game {

void HeavyWeaponShopRules::Describe(engine::Describer<HeavyWeaponShopRules>& d) {
    using H = HeavyWeaponShopRules;
    d.Include<ShopBrowser>();
    d.Field("HeavyWeapons", &H::HeavyWeapons);
    d.Operation("WeaponRight", &H::WeaponRight);
    d.Operation("WeaponLeft", &H::WeaponLeft);
    d.Operation("BuyButton", &H::BuyButton);
    d.Operation("SureYes", &H::SureYes);
    d.Operation("SureNo", &H::SureNo);
    d.Operation("UpgradeButton", &H::UpgradeButton);
    d.Operation("UpgradeYes", &H::UpgradeYes);
    d.Operation("UpgradeNo", &H::UpgradeNo);
}

void HeavyWeaponShopRules::OnActivate() {
    ShopBrowser::OnActivate();
    gun = Object().GetComponent<Gun>();
}

void HeavyWeaponShopRules::FrameTick() {
    // The row is dereferenced here, so a null from SelectedRow has to be caught first; the button
    // operations pass the pointer on as it is.
    if (auto* row = SelectedRow(HeavyWeapons, weaponCounter)) Redraw(*row, kUpgradeCap);
}

void HeavyWeaponShopRules::WeaponRight() {
    Browse(HeavyWeapons, weaponCounter, +1);
}
void HeavyWeaponShopRules::WeaponLeft() {
    Browse(HeavyWeapons, weaponCounter, -1);
}
void HeavyWeaponShopRules::BuyButton() {
    AskToBuy(SelectedRow(HeavyWeapons, weaponCounter));
}
void HeavyWeaponShopRules::SureYes() {
    ConfirmBuy(SelectedRow(HeavyWeapons, weaponCounter));
}
void HeavyWeaponShopRules::SureNo() {
    CloseBuyQuestion();
}
void HeavyWeaponShopRules::UpgradeButton() {
    AskUpgrade(SelectedRow(HeavyWeapons, weaponCounter));
}
void HeavyWeaponShopRules::UpgradeYes() {
    ConfirmUpgrade(SelectedRow(HeavyWeapons, weaponCounter));
}
void HeavyWeaponShopRules::UpgradeNo() {
    CloseUpgradeQuestion();
}
void HeavyWeaponShopRules::LevelPanelColor() {
    TintBadge(SelectedRow(HeavyWeapons, weaponCounter));
}

}  // namespace game
