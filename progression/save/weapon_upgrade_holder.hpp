#pragma once

#include <cstdint>

#include "engine/data/describe.hpp"

namespace progression {

/// The upgrade level of one light weapon. A catalogue row and the saved row collected from it
/// share one holder object, so an upgrade shows in both at once.
struct WeaponUpgradeHolder {
    std::int32_t level = 0;  ///< upgrade level, 0 to 4

    static void Describe(engine::Describer<WeaponUpgradeHolder>& d) {
        d.Field("level", &WeaponUpgradeHolder::level);
    }
};

/// The upgrade level of one heavy weapon; shared like WeaponUpgradeHolder.
struct HeavyWeaponUpgradeHolder {
    std::int32_t level = 0;  ///< upgrade level, 0 to 4

    static void Describe(engine::Describer<HeavyWeaponUpgradeHolder>& d) {
        d.Field("level", &HeavyWeaponUpgradeHolder::level);
    }
};

}  // namespace progression
