#pragma once

#include <filesystem>
#include <string>

namespace game {

/// Whether the saves can be written in `dataDir`: empty when they can, else one line for
/// the player saying why progress will not be kept. Tried once at program start by making,
/// writing and removing a small file there the way a save makes its temporary file.
std::string SaveDirectoryProblem(const std::filesystem::path& dataDir);

}  // namespace game
