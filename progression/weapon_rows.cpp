/*
 * Raises the upgrade level of shop rows, steps a browsing index and colours the level badge. A row
 * keeps its level behind a shared pointer that may be empty: LevelOf reads that as 0, and
 * RaiseLevel fills it first, so a row without a holder ends at level 1.
 */
#include "progression/weapon_rows.hpp"

#include <memory>

#include "engine/ui/ui_image.hpp"

namespace game {

void RaiseLevel(ShopGuns& row) {
    if (!row.weaponUpgradeHolder) {
        row.weaponUpgradeHolder = std::make_shared<progression::WeaponUpgradeHolder>();
    }
    row.weaponUpgradeHolder->level += 1;
}

void RaiseLevel(HeavyShopGuns& row) {
    if (!row.HeavyweaponUpgradeHolder) {
        row.HeavyweaponUpgradeHolder = std::make_shared<progression::HeavyWeaponUpgradeHolder>();
    }
    row.HeavyweaponUpgradeHolder->level += 1;
}

// Only the sign of `step` counts, so +1 and +5 both move one row. With `count` 3, index 2 stays
// put on a step right; with `count` 0, index 0 stays at 0.
void BrowseIndex(int& counter, int count, int step) {
    if (step > 0 && counter < count - 1) counter += 1;
    if (step < 0 && counter > 0) counter -= 1;
}

std::optional<engine::Color> LevelBadgeColor(int level) {
    auto rgb = [](int r, int g, int b) {
        return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                             static_cast<float>(b) / 255.0f, 1};
    };
    switch (level) {
        case 0:
            return kWhite;
        case 1:
            return rgb(114, 238, 113);
        case 2:
            return rgb(0, 180, 255);
        case 3:
            return rgb(227, 61, 231);
        case 4:
            return rgb(255, 137, 0);
        default:
            return std::nullopt;
    }
}

void TintLevelBadge(const engine::Ref<engine::SceneObject>& levelPanel, int level) {
    if (!levelPanel) return;
    auto* badge = levelPanel->GetComponent<engine::UiImage>();
    auto color = LevelBadgeColor(level);
    if (badge && color) badge->color = *color;
}

}  // namespace game
