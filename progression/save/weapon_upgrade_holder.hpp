#pragma once

#include <cstdint>

namespace progression {

/// The upgrade level of one light weapon. A catalogue row and the saved row collected from it
/// share one holder object, so an upgrade shows in both at once.
struct WeaponUpgradeHolder {
    std::int32_t level = 0;  ///< upgrade level, 0 to 4
};

/// The upgrade level of one heavy weapon; shared like WeaponUpgradeHolder.
struct HeavyWeaponUpgradeHolder {
    std::int32_t level = 0;  ///< upgrade level, 0 to 4
};

}  // namespace progression
