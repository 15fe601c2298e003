#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/gun.hpp"
#include "progression/catalogue_rows.hpp"
#include "progression/inventory_browser.hpp"

namespace game {

class SaveLoad;

/// The light weapons of the house inventory: choose the weapon the hero holds.
class InventoryPanel1 : public InventoryBrowser {
  public:
    std::vector<progression::ShopGuns> weapons;       ///< catalogue rows, in shop order
    engine::Ref<engine::SceneObject> iyidePanel;      ///< "buy it in the shop first"
    engine::Ref<engine::SceneObject> inventoryPanel;  ///< the whole inventory
    engine::Ref<SaveLoad> saveLoad;                   ///< found on activation

    static void Describe(engine::Describer<InventoryPanel1>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    /// Makes the shown weapon the one the hero holds and closes the inventory; a weapon not
    /// yet bought shows `iyidePanel` instead.
    void SelectButtonWeapon();
    void LevelPanelColor();
};

}  // namespace game
