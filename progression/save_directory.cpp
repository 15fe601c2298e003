#include "progression/save_directory.hpp"

#include <array>
#include <cstdint>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/stale_temporaries.hpp"

namespace game {
namespace {

constexpr const char* kProbeName = ".save-check";

}  // namespace

std::string SaveDirectoryProblem(const std::filesystem::path& dataDir) {
    const std::string lead = "Progress will not be kept: ";
    if (dataDir.empty()) return lead + "there is no data directory to save in";
    const std::filesystem::path probe = dataDir / kProbeName;
    const std::array<std::uint8_t, 1> bytes{0};
    std::string error;
    if (!engine::WriteFileAtomically(probe, bytes, engine::KeepBackup::No, &error)) {
        return lead + "cannot write in " + dataDir.string() + " (" + error + ")";
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return {};
}

void RemoveStaleTemporaries(const std::filesystem::path& dataDir) {
    const std::vector<std::string> written = {
        "DataMenu.dat",     "DataGameplay.dat", "DataMenu.dat.bak", "DataGameplay.dat.bak",
        "DataSave.journal", "settings.json",    kProbeName};
    for (const std::string& file : engine::RemoveStaleTemporaries(dataDir, written)) {
        engine::Log("Removed " + file + ", left behind by a run that ended while writing");
    }
}

}  // namespace game
