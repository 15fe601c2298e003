/*
 * Tests a directory by writing a one-byte probe through the same atomic write the saves use, with
 * no backup, and then removing it. A failed removal is ignored, because the write has already
 * given the answer.
 */
#include "progression/save_directory.hpp"

#include <array>
#include <cstdint>
#include <system_error>

#include "engine/storage/atomic_file.hpp"

namespace game {

std::string SaveDirectoryProblem(const std::filesystem::path& dataDir) {
    const std::string lead = "Progress will not be kept: ";
    if (dataDir.empty()) return lead + "there is no data directory to save in";
    const std::filesystem::path probe = dataDir / ".save-check";
    const std::array<std::uint8_t, 1> bytes{0};
    std::string error;
    if (!engine::WriteFileAtomically(probe, bytes, engine::KeepBackup::No, &error)) {
        return lead + "cannot write in " + dataDir.string() + " (" + error + ")";
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return {};
}

}  // namespace game
