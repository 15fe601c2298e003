#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "player/weapon_names.hpp"
#include "progression/catalogue_rows.hpp"

namespace game {

/// A heavy weapon inventory browser without the panel: a weapon not yet bought is only
/// logged, and choosing leaves the panel open.
class HeavyWeaponInventoryRules : public engine::Component {
  public:
    engine::Ref<Gun> gun;                ///< own Gun, taken on activation; not used further
    engine::Ref<engine::UiImage> image;  ///< own image, taken on activation
    std::vector<progression::HeavyShopGuns> Heavyweapons;  ///< heavy rows
    engine::Ref<engine::SceneObject> selectPanel;          ///< not used by the operations
    int weaponCounter = 0;                                 ///< selected row
    WeaponNames weaponNames;
    engine::Ref<WeaponManager> weaponManager;  ///< found on activation
    engine::Ref<engine::TextLabel> levelText;  ///< "Level: n"
    engine::Ref<engine::SceneObject> levelPanel;

    static void Describe(engine::Describer<HeavyWeaponInventoryRules>& d);

    void OnActivate() override;
    void FrameTick() override;

    void WeaponRight();
    void WeaponLeft();
    void SelectButton();
    void LevelPanelColor();
};

}  // namespace game
