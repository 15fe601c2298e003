/*
 * Lets the player step through the rows of Heavyweapons and choose one to hold. The browsing
 * operations, the redraw on each frame tick and the selection all share weaponCounter as the
 * position in that list, and the actual work is done by the inventory functions, told here to
 * treat the choice as heavy.
 */
#include "progression/heavy_weapon_inventory_rules.hpp"

#include "engine/core/scene.hpp"
#include "progression/inventory_flow.hpp"

namespace game {

void HeavyWeaponInventoryRules::Describe(engine::Describer<HeavyWeaponInventoryRules>& d) {
    using H = HeavyWeaponInventoryRules;
    d.template Include<InventoryBrowser>();
    d.Field("Heavyweapons", &H::Heavyweapons);
    d.Operation("WeaponRight", &H::WeaponRight);
    d.Operation("WeaponLeft", &H::WeaponLeft);
    d.Operation("SelectButton", &H::SelectButton);
}

void HeavyWeaponInventoryRules::OnActivate() {
    InventoryBrowser::OnActivate();
    gun = Object().GetComponent<Gun>();
}

void HeavyWeaponInventoryRules::FrameTick() {
    // SelectedRow can give null, and then this tick redraws nothing.
    if (auto* row = SelectedRow(Heavyweapons, weaponCounter)) {
        inventory::RedrawRules(*this, *row, LevelOf(*row));
    }
}

void HeavyWeaponInventoryRules::WeaponRight() {
    inventory::Browse(*this, Heavyweapons, weaponCounter, +1);
}
void HeavyWeaponInventoryRules::WeaponLeft() {
    inventory::Browse(*this, Heavyweapons, weaponCounter, -1);
}

void HeavyWeaponInventoryRules::SelectButton() {
    // When Select returns false, the log line is the only response here.
    if (!inventory::Select(Heavyweapons, weaponCounter, weaponManager.Get(),
                           inventory::Kind::Heavy)) {
        engine::Log("Reklama");
    }
}

void HeavyWeaponInventoryRules::LevelPanelColor() {
    if (auto* row = SelectedRow(Heavyweapons, weaponCounter)) {
        TintLevelBadge(levelPanel, LevelOf(*row));
    }
}

}  // namespace game
