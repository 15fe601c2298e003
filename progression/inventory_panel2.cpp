/*
 * Pages through the heavy weapon rows and makes the chosen one the weapon the hero holds.
 * FrameTick draws whatever row weaponCounter points at, and selecting passes that same row to the
 * shared Select step.
 */
#include "progression/inventory_panel2.hpp"

#include "engine/core/scene.hpp"
#include "progression/inventory_flow.hpp"
#include "progression/save_load.hpp"

namespace game {

void InventoryPanel2::Describe(engine::Describer<InventoryPanel2>& d) {
    d.template Include<InventoryBrowser>();
    d.Field("Heavyweapons", &InventoryPanel2::Heavyweapons);
    d.Field("iyidePanel", &InventoryPanel2::iyidePanel);
    d.Field("inventoryPanel", &InventoryPanel2::inventoryPanel);
    d.Operation("WeaponRight", &InventoryPanel2::WeaponRight);
    d.Operation("WeaponLeft", &InventoryPanel2::WeaponLeft);
    d.Operation("SelectButtonWeapon", &InventoryPanel2::SelectButtonWeapon);
}

void InventoryPanel2::OnActivate() {
    // The base call fills weaponManager and image; with weaponManager empty, Select would mark the
    // row equipped but change no holding flag.
    InventoryBrowser::OnActivate();
    saveLoad = GetScene().FindComponent<SaveLoad>();
}

void InventoryPanel2::FrameTick() {
    if (auto* row = SelectedRow(Heavyweapons, weaponCounter)) inventory::RedrawPanel(*this, *row);
}

void InventoryPanel2::WeaponRight() {
    inventory::Browse(*this, Heavyweapons, weaponCounter, +1);
}
void InventoryPanel2::WeaponLeft() {
    inventory::Browse(*this, Heavyweapons, weaponCounter, -1);
}

void InventoryPanel2::SelectButtonWeapon() {
    // Kind::Heavy limits the name lookup to heavy entries, while the clearing before it covers
    // light ones too, so a light weapon is put away.
    if (!inventory::Select(Heavyweapons, weaponCounter, weaponManager.Get(),
                           inventory::Kind::Heavy)) {
        SetShown(iyidePanel, true);
        engine::Log("iyide");
        return;
    }
    SetShown(inventoryPanel, false);
}

void InventoryPanel2::LevelPanelColor() {
    if (auto* row = SelectedRow(Heavyweapons, weaponCounter))
        TintLevelBadge(levelPanel, LevelOf(*row));
}

}  // namespace game
