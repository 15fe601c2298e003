#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Removes from `dir` the temporary files that WriteFileAtomically makes beside each of
/// `names` ("<name>.tmp-XXXXXX") and that a run killed during a write left behind. Called
/// once at start, before anything is written there. Only regular files of exactly that form
/// go; links and anything else stay. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& dir,
                                                const std::vector<std::string>& names);

}  // namespace engine
