/*
 * Pages through the light weapon rows and makes the chosen one the weapon the hero holds. Browsing
 * moves weaponCounter and swaps the sprite; FrameTick then redraws colour, level lines and badge
 * from that row, so a change in the row shows without a separate refresh.
 */
#include "progression/inventory_panel1.hpp"

#include "engine/core/scene.hpp"
#include "progression/inventory_flow.hpp"
#include "progression/save_load.hpp"

namespace game {

void InventoryPanel1::Describe(engine::Describer<InventoryPanel1>& d) {
    d.template Include<InventoryBrowser>();
    d.Field("weapons", &InventoryPanel1::weapons);
    d.Field("iyidePanel", &InventoryPanel1::iyidePanel);
    d.Field("inventoryPanel", &InventoryPanel1::inventoryPanel);
    d.Operation("WeaponRight", &InventoryPanel1::WeaponRight);
    d.Operation("WeaponLeft", &InventoryPanel1::WeaponLeft);
    d.Operation("SelectButtonWeapon", &InventoryPanel1::SelectButtonWeapon);
}

void InventoryPanel1::OnActivate() {
    InventoryBrowser::OnActivate();
    saveLoad = GetScene().FindComponent<SaveLoad>();
}

void InventoryPanel1::FrameTick() {
    if (auto* row = SelectedRow(weapons, weaponCounter)) inventory::RedrawPanel(*this, *row);
}

void InventoryPanel1::WeaponRight() {
    inventory::Browse(*this, weapons, weaponCounter, +1);
}
void InventoryPanel1::WeaponLeft() {
    inventory::Browse(*this, weapons, weaponCounter, -1);
}

void InventoryPanel1::SelectButtonWeapon() {
    // Select refuses before it changes anything, so the weapon held until now stays held and the
    // inventory stays open.
    if (!inventory::Select(weapons, weaponCounter, weaponManager.Get(), inventory::Kind::Light)) {
        SetShown(iyidePanel, true);
        engine::Log("wadi iyide dzma");
        return;
    }
    SetShown(inventoryPanel, false);
}

void InventoryPanel1::LevelPanelColor() {
    // Unlike RedrawPanel, tints the badge whether or not the row is bought.
    if (auto* row = SelectedRow(weapons, weaponCounter)) TintLevelBadge(levelPanel, LevelOf(*row));
}

}  // namespace game
