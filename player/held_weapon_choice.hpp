#pragma once

// Which weapon the hero takes up at a level's start: the one last chosen in the house's
// inventory, kept in the settings store by its index in the weapon catalogue. A stored value
// is only a wish: a weapon that is unknown or not bought (an edited or stale settings file, a
// save that lost a purchase) gives the Pistol, which every player owns from the start.

#include <optional>

#include "engine/storage/settings_store.hpp"
#include "player/weapon_manager.hpp"
#include "player/weapon_table.hpp"

namespace game {

/// The settings key of the last chosen weapon (its catalogue index, WeaponId's order).
inline constexpr const char* kHeldWeaponKey = "HeldWeapon";
/// What a player holds when he has chosen nothing he owns.
inline constexpr WeaponId kStarterWeapon = WeaponId::Pistol;

/// Whether the hero owns `id`: the Pistol always, another weapon when its held object's Gun
/// says it is bought (the save loader copies that from the saves).
bool OwnsWeapon(const WeaponManager& manager, WeaponId id);

/// The stored choice if it names a weapon the hero owns, otherwise the Pistol; nothing when
/// no choice was ever stored (the hero keeps the weapon his template gives him).
std::optional<WeaponId> StoredHeldWeapon(const engine::SettingsStore& settings,
                                         const WeaponManager& manager);

/// Makes `id` the only weapon held (its flag alone set).
void HoldOnly(WeaponManager& manager, WeaponId id);

}  // namespace game
