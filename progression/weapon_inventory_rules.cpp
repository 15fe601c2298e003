/*
 * Lets the player browse and choose light and heavy weapons in one inventory panel. Two row lists
 * have an index each, and the button operations pass the matching pair to the shared inventory
 * functions. FrameTick draws the selected light row and then the selected heavy row onto the same
 * widgets, so the order of the two calls decides what stays visible.
 */
#include "progression/weapon_inventory_rules.hpp"

#include "engine/core/scene.hpp"
#include "progression/inventory_flow.hpp"

namespace game {
namespace {

// Gives 0 when the index selects no row, so the badge level is defined even with an empty light
// list.
int LightLevel(std::vector<progression::ShopGuns>& rows, int counter) {
    const auto* row = SelectedRow(rows, counter);
    return row ? LevelOf(*row) : 0;
}

}  // namespace

void WeaponInventoryRules::Describe(engine::Describer<WeaponInventoryRules>& d) {
    using W = WeaponInventoryRules;
    d.template Include<InventoryBrowser>();
    d.Field("weapons", &W::weapons);
    d.Field("heavyWeapons", &W::heavyWeapons);
    d.Field("heavyWeaponCounter", &W::heavyWeaponCounter);
    d.Operation("WeaponRight", &W::WeaponRight);
    d.Operation("WeaponLeft", &W::WeaponLeft);
    d.Operation("HeavyWeaponRight", &W::HeavyWeaponRight);
    d.Operation("HeavyWeaponLeft", &W::HeavyWeaponLeft);
    d.Operation("SelectButtonWeapon", &W::SelectButtonWeapon);
    d.Operation("SelectButtonHeavyWeapon", &W::SelectButtonHeavyWeapon);
}

void WeaponInventoryRules::OnActivate() {
    InventoryBrowser::OnActivate();
    gun = Object().GetComponent<Gun>();
}

void WeaponInventoryRules::FrameTick() {
    // Read once, before either row is drawn, because both draws get the light row's level. With a
    // light row at level 3 and a heavy row at level 1, the badge level passed is 3 both times.
    const int badge = LightLevel(weapons, weaponCounter);
    if (auto* light = SelectedRow(weapons, weaponCounter)) {
        inventory::RedrawRules(*this, *light, badge);
    }
    if (auto* heavy = SelectedRow(heavyWeapons, heavyWeaponCounter)) {
        inventory::RedrawRules(*this, *heavy, badge);
    }
}

void WeaponInventoryRules::WeaponRight() {
    inventory::Browse(*this, weapons, weaponCounter, +1);
}
void WeaponInventoryRules::WeaponLeft() {
    inventory::Browse(*this, weapons, weaponCounter, -1);
}
void WeaponInventoryRules::HeavyWeaponRight() {
    inventory::Browse(*this, heavyWeapons, heavyWeaponCounter, +1);
}
void WeaponInventoryRules::HeavyWeaponLeft() {
    inventory::Browse(*this, heavyWeapons, heavyWeaponCounter, -1);
}

void WeaponInventoryRules::SelectButtonWeapon() {
    // Select reports whether the choice was made; a refusal leaves only this log line and changes
    // nothing else here.
    if (!inventory::Select(weapons, weaponCounter, weaponManager.Get(), inventory::Kind::Light)) {
        engine::Log("Reklama");
    }
}

void WeaponInventoryRules::SelectButtonHeavyWeapon() {
    if (!inventory::Select(heavyWeapons, heavyWeaponCounter, weaponManager.Get(),
                           inventory::Kind::Heavy)) {
        engine::Log("Reklama");
    }
}

void WeaponInventoryRules::LevelPanelColor() {
    TintLevelBadge(levelPanel, LightLevel(weapons, weaponCounter));
}

}  // namespace game
