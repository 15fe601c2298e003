/*
 * Registers the data fields the inventory browsers share and, on activation, looks up two
 * references that data does not supply: the scene's WeaponManager and the image on this same
 * object.
 */
#include "progression/inventory_browser.hpp"

#include "engine/core/scene.hpp"

namespace game {

void InventoryBrowser::Describe(engine::Describer<InventoryBrowser>& d) {
    d.Field("selectPanel", &InventoryBrowser::selectPanel);
    d.Field("weaponCounter", &InventoryBrowser::weaponCounter);
    d.Field("levelText", &InventoryBrowser::levelText);
    d.Field("levelTextGe", &InventoryBrowser::levelTextGe);
    d.Field("levelPanel", &InventoryBrowser::levelPanel);
}

void InventoryBrowser::OnActivate() {
    weaponManager = GetScene().FindComponent<WeaponManager>();
    image = Object().GetComponent<engine::UiImage>();
}

}  // namespace game
