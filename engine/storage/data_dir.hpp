#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The per-application writable data directory: `override` when given (--data-dir), else
/// $XDG_DATA_HOME/tenthwave, else ~/.local/share/tenthwave. Created if missing; returns an
/// empty path (and logs one line) if it cannot be created.
std::filesystem::path ResolveDataDirectory(const std::string& override);

/// The same directory as ResolveDataDirectory picks, without creating it (for --help).
std::filesystem::path DataDirectoryPath(const std::string& override);

}  // namespace engine
