#pragma once

#include <filesystem>
#include <string>

namespace game {

/// Whether the saves can be written in `dataDir`: empty when they can, else one line for
/// the player saying why progress will not be kept. Tried once at program start by making,
/// writing and removing a small file there the way a save makes its temporary file.
std::string SaveDirectoryProblem(const std::filesystem::path& dataDir);

/// Removes the temporary files that a run killed during a write of a save, its backup, its
/// journal or the settings left in `dataDir` (one log line each). Called once at start.
void RemoveStaleTemporaries(const std::filesystem::path& dataDir);

}  // namespace game
