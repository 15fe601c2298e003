#include "progression/save_directory.hpp"

#include "engine/storage/write_probe.hpp"

namespace game {

std::string SaveDirectoryProblem(const std::filesystem::path& dataDir) {
    const std::string lead = "Progress will not be kept: ";
    if (dataDir.empty()) return lead + "there is no data directory to save in";
    // A save's temporary file, without the flushes that make a save durable: two waits for
    // the disk at every start would cost more than the rest of it.
    std::string error;
    if (!engine::CanWriteBeside(dataDir / ".save-check", &error)) {
        return lead + "cannot write in " + dataDir.string() + " (" + error + ")";
    }
    return {};
}

}  // namespace game
