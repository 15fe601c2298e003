#include "progression/save_directory.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/stale_temporaries.hpp"
#include "engine/storage/write_probe.hpp"

namespace game {
namespace {

constexpr const char* kProbeName = ".save-check";

}  // namespace

std::string SaveDirectoryProblem(const std::filesystem::path& dataDir) {
    const std::string lead = "Progress will not be kept: ";
    if (dataDir.empty()) return lead + "there is no data directory to save in";
    // A save's temporary file, without the flushes that make a save durable: two waits for
    // the disk at every start would cost more than the rest of it.
    std::string error;
    if (!engine::CanWriteBeside(dataDir / kProbeName, &error)) {
        return lead + "cannot write in " + dataDir.string() + " (" + error + ")";
    }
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
