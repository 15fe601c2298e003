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

/// Light and heavy weapons in one inventory browser, drawn onto the same widgets (the heavy
/// row last). A weapon not yet bought is only logged, and choosing leaves the panel open.
class WeaponInventoryRules : public InventoryBrowser {
  public:
    engine::Ref<Gun> gun;                        ///< own Gun, taken on activation; not used further
    std::vector<progression::ShopGuns> weapons;  ///< light rows
    std::vector<progression::HeavyShopGuns> heavyWeapons;  ///< heavy rows
    int heavyWeaponCounter = 0;                            ///< selected heavy row

    static void Describe(engine::Describer<WeaponInventoryRules>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    void HeavyWeaponRight();
    void HeavyWeaponLeft();
    void SelectButtonWeapon();
    void SelectButtonHeavyWeapon();
    /// Tints the badge by the selected light row's level.
    void LevelPanelColor();
};

}  // namespace game
