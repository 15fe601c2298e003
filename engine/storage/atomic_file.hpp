#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// How a file replaced by WriteFileAtomically keeps its previous contents.
enum class KeepBackup {
    No,   ///< the old file is simply replaced
    Yes,  ///< the old file is kept as "<name>.bak" (replacing an older .bak)
};

/// Writes `bytes` to `path` so that a crash at any moment leaves either the old or the new
/// file complete: the bytes go to a temporary file beside it, which is flushed to disk and
/// then renamed over `path`. Returns false (and leaves `path` as it was) on any I/O error;
/// `error` then says what failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         KeepBackup keepBackup = KeepBackup::No, std::string* error = nullptr);

/// Reads a whole file; nullopt when it does not exist or cannot be read, or is larger than
/// `maxBytes` (outside files are never read without a bound).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes = 64u << 20);

}  // namespace engine
