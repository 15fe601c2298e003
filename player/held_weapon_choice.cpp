/*
 * Checks a stored weapon index against the catalogue and the hero's unlocked guns before it is
 * used.
 */
#include "player/held_weapon_choice.hpp"

#include <iterator>

#include "player/gun.hpp"

namespace game {

bool OwnsWeapon(const WeaponManager& manager, WeaponId id) {
    if (id == kStarterWeapon) return true;
    // The table entry names a member of WeaponManager, and an empty reference or an object without
    // a Gun counts as not owned.
    const engine::SceneObject* held = (manager.*EntryOf(id).held).Get();
    const Gun* gun = held ? held->GetComponent<Gun>() : nullptr;
    return gun && gun->isUnlocked;
}

std::optional<WeaponId> StoredHeldWeapon(const engine::SettingsStore& settings,
                                         const WeaponManager& manager) {
    if (!settings.HasKey(kHeldWeaponKey)) return std::nullopt;
    const int stored = settings.GetInt(kHeldWeaponKey, static_cast<int>(kStarterWeapon));
    // The range must be checked before the cast, since OwnsWeapon looks the id up in the table.
    if (stored < 0 || stored >= static_cast<int>(std::size(kWeaponTable))) return kStarterWeapon;
    const auto id = static_cast<WeaponId>(stored);
    return OwnsWeapon(manager, id) ? id : kStarterWeapon;
}

void HoldOnly(WeaponManager& manager, WeaponId id) {
    for (const WeaponEntry& w : kWeaponTable) manager.*w.holding = w.id == id;
}

}  // namespace game
