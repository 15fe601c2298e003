#pragma once

#include <cstdint>
#include <string>

#include "progression/save/saved_records.hpp"

namespace progression::save {

// What a save written by the game can hold. A record with anything else in it was not
// written by the game (or was damaged where no check of the format sees it), and is read
// as a file that cannot be read: its backup is used instead.

/// Largest wallet amount, coins or khinkali: 2^24, the last whole number a float holds
/// exactly. Above it a level's coins would be rounded away; the game keeps its totals at or
/// below it.
inline constexpr float kMaxWalletAmount = 16777216.0f;
/// Largest purchase or upgrade price, coins: no price above what a wallet can hold.
inline constexpr float kMaxPrice = kMaxWalletAmount;
/// Highest upgrade level: the shop sells up to level 4 for light weapons and follows the
/// catalogue's length for heavy ones; twice the light cap leaves room for a longer catalogue.
inline constexpr std::int32_t kMaxUpgradeLevel = 8;

/// Empty when every value of `menu` is one the game could have written; else one line
/// naming the first value that is not ("shopGunsData[2].upgradePrice is -5").
std::string ImplausibleValue(const progression::DataToSaveMenu& menu);
/// The same for a gameplay record.
std::string ImplausibleValue(const progression::DataToSaveGameplay& gameplay);

/// `amount` kept within what a wallet can hold: 0 to kMaxWalletAmount (NaN counts as 0).
float ClampWalletAmount(float amount);

}  // namespace progression::save
