#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/weapon_manager.hpp"

namespace game {

/// What the four inventory browsers share (InventoryPanel1, InventoryPanel2,
/// WeaponInventoryRules, HeavyWeaponInventoryRules): the widgets they draw the selected row
/// on and the hero's weapons that a selection changes. Each browser adds its row list (or
/// two) and names its own operations. Sits on the interface image that shows the selected
/// weapon.
class InventoryBrowser : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image;            ///< own image, taken on activation
    engine::Ref<engine::SceneObject> selectPanel;  ///< not used by the operations
    int weaponCounter = 0;                         ///< selected row
    engine::Ref<WeaponManager> weaponManager;      ///< found on activation
    engine::Ref<engine::TextLabel> levelText;      ///< the level line, English
    engine::Ref<engine::TextLabel> levelTextGe;    ///< the level line, Georgian
    engine::Ref<engine::SceneObject> levelPanel;   ///< level badge (with an Image)

    /// The fields every browser takes from data; each browser includes them first.
    static void Describe(engine::Describer<InventoryBrowser>& d);

    void OnActivate() override;
};

}  // namespace game
