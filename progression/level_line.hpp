#pragma once

#include <string>

namespace game {

/// Marks a level line for a weapon not yet bought: the word alone.
inline constexpr int kNoWeaponLevel = -1;

/// The shop's and the inventory's level line, "LEVEL : n" ("LEVEL :" for `kNoWeaponLevel`);
/// the Georgian one in the Latin letters the Georgian face shows as Georgian script.
std::string LevelLine(bool english, int level);

}  // namespace game
