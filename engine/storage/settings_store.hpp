#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// The persistent key → integer store ("tutCount", "Language", ...). Every change is written
/// at once, atomically, to a small JSON file in the data directory, so it survives a crash
/// or a kill. A damaged or unreadable file is reported with one log line and the store starts
/// empty; it is never a reason to stop the game.
class SettingsStore {
public:
    /// A store kept in `file`; an empty path keeps it in memory only (tests, no data dir).
    explicit SettingsStore(std::filesystem::path file = {});

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    /// The stored value, or `fallback` when the key is absent.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

}  // namespace engine
