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

/// A heavy weapon inventory browser without the panel: a weapon not yet bought is only
/// logged, and choosing leaves the panel open.
class HeavyWeaponInventoryRules : public InventoryBrowser {
  public:
    engine::Ref<Gun> gun;  ///< own Gun, taken on activation; not used further
    std::vector<progression::HeavyShopGuns> Heavyweapons;  ///< heavy rows

    static void Describe(engine::Describer<HeavyWeaponInventoryRules>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    void SelectButton();
    void LevelPanelColor();
};

}  // namespace game
