#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "progression/save/result.hpp"
#include "progression/save/saved_records.hpp"

namespace progression::save {

/// The bytes of a menu file holding `menu`.
std::vector<std::uint8_t> EncodeMenu(const progression::DataToSaveMenu& menu);
/// The bytes of a gameplay file holding `gameplay`.
std::vector<std::uint8_t> EncodeGameplay(const progression::DataToSaveGameplay& gameplay);

/// Reads a menu file's bytes; a one-line error for anything that is not a menu save.
Result<progression::DataToSaveMenu> DecodeMenu(std::span<const std::uint8_t> bytes);
/// Reads a gameplay file's bytes; a one-line error for anything that is not a gameplay save.
Result<progression::DataToSaveGameplay> DecodeGameplay(std::span<const std::uint8_t> bytes);

}  // namespace progression::save
