/*
 * Picks the data directory from the override or the environment; ResolveDataDirectory also creates
 * it.
 */
#include "engine/storage/data_dir.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {

std::filesystem::path DataDirectoryPath(const std::string& override) {
    std::filesystem::path dir;
    if (!override.empty()) {
        dir = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // An empty XDG_DATA_HOME counts as unset, since joining onto it would give a path relative
        // to the working directory.
        dir = std::filesystem::path(xdg) / "tenthwave";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "tenthwave";
    } else {
        dir = std::filesystem::current_path() / "tenthwave-data";
    }
    return dir;
}

std::filesystem::path ResolveDataDirectory(const std::string& override) {
    std::filesystem::path dir = DataDirectoryPath(override);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code decides, not the return value, which is also false when the directory already
    // exists.
    if (ec) {
        Log("Cannot create the data directory " + dir.string() + ": " + ec.message());
        return {};
    }
    return dir;
}

}  // namespace engine
