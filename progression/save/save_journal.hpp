#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "progression/save/save_file.hpp"

namespace progression::save {

using Bytes = std::vector<std::uint8_t>;

/// The files one save writes, in the order they are written; an empty one is left as it is.
struct JournalFiles {
    std::optional<Bytes> menuBackup;      ///< "DataMenu.dat.bak"
    std::optional<Bytes> gameplayBackup;  ///< "DataGameplay.dat.bak"
    std::optional<Bytes> menu;            ///< "DataMenu.dat"
    std::optional<Bytes> gameplay;        ///< "DataGameplay.dat"
};

/// Largest journal read: four files of the largest size a save may have, and the framing.
inline constexpr std::size_t kMaxJournalBytes = 4 * (kMaxSaveFileBytes + 5) + 64;

/// The journal of one save (see save_pair.hpp for its part in a save). Layout: "TWSAVEJ1",
/// then the four files in the order above, each a byte 0/1 (present) and, when present, a
/// 32-bit little-endian length and that many bytes; then the 64-bit FNV-1a hash of
/// everything before it, little-endian.
Bytes EncodeJournal(const JournalFiles& files);

/// The files of a journal; none for bytes that are not one whole journal (cut short, with
/// anything after its end, a file longer than a save may be, or a hash that does not match).
std::optional<JournalFiles> DecodeJournal(std::span<const std::uint8_t> bytes);

}  // namespace progression::save
