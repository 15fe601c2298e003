/*
 * Clears one folder, not its subfolders, of leftover temporaries: each entry's name is matched
 * against the given names, and the names deleted are returned.
 */
#include "engine/storage/stale_temporaries.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {
namespace {

// mkstemp's six characters: letters and digits.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;

bool IsTemporaryOf(const std::string& file, const std::string& name) {
    // With the exact length settled first, the compares and the suffix range below stay in bounds:
    // for "a.json" only 6 + 5 + 6 = 17 characters pass.
    if (file.size() != name.size() + kTempMark.size() + kTempSuffixLength) return false;
    if (file.compare(0, name.size(), name) != 0) return false;
    if (file.compare(name.size(), kTempMark.size(), kTempMark) != 0) return false;
    return std::all_of(file.end() - kTempSuffixLength, file.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& dir,
                                                const std::vector<std::string>& names) {
    std::vector<std::string> removed;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return removed;
    for (const auto& entry : it) {
        const std::string file = entry.path().filename().string();
        const bool ours = std::any_of(names.begin(), names.end(), [&file](const std::string& n) {
            return IsTemporaryOf(file, n);
        });
        // is_regular_file follows links, so a link to a regular file is kept only by the second
        // test.
        if (!ours || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        // A failed removal returns false, so its name is not listed.
        if (std::filesystem::remove(entry.path(), ec)) removed.push_back(file);
    }
    return removed;
}

}  // namespace engine
