#pragma once

// Small helpers every shop and inventory browser shares: the level of a row, moving the
// selected index, showing panels, and the level badge's colours.

#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "progression/save/shop_guns.hpp"

namespace game {

using progression::HeavyShopGuns;
using progression::ShopGuns;

/// The upgrade level of a row (0 when data left its holder out).
inline int LevelOf(const ShopGuns& row) {
    return row.weaponUpgradeHolder ? row.weaponUpgradeHolder->level : 0;
}
inline int LevelOf(const HeavyShopGuns& row) {
    return row.HeavyweaponUpgradeHolder ? row.HeavyweaponUpgradeHolder->level : 0;
}
/// Raises a row's level by one; a row without a holder gets one first.
void RaiseLevel(ShopGuns& row);
void RaiseLevel(HeavyShopGuns& row);

/// Moves `counter` by `step` within [0, count - 1]: browsing never wraps around.
void BrowseIndex(int& counter, int count, int step);

/// The row at `counter`, or null when the index is outside the list (data that points past
/// it, or an empty list).
template <class Row>
Row* SelectedRow(std::vector<Row>& rows, int counter) {
    if (counter < 0 || static_cast<std::size_t>(counter) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(counter)];
}

/// Activates or deactivates a panel; nothing when none is set.
inline void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

/// The badge colour of an upgrade level 0..4; none for any other level (the tint stays).
std::optional<engine::Color> LevelBadgeColor(int level);
/// Tints the interface image of `levelPanel` by `level`.
void TintLevelBadge(const engine::Ref<engine::SceneObject>& levelPanel, int level);

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

}  // namespace game
