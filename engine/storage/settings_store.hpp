#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The persistent key → integer store ("tutCount", "Language", ...). Every change is written
/// at once, atomically, to a small JSON file in the data directory, so it survives a crash
/// or a kill. A damaged or unreadable file is reported with one log line and the store starts
/// empty; it is never a reason to stop the game, and never lost: before the first write such
/// a file is kept aside under a free "<file>.bak" name (the log says which).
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

    /// Largest settings file read, in bytes; a larger one is kept aside like a damaged one.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

  private:
    void Load();
    void Save();
    bool KeepUnreadableAside();

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    // Entries of other kinds ("volume": 0.5, a string): not ours to read, but written back
    // as they were.
    nlohmann::json foreign_ = nlohmann::json::object();
    // The file exists but could not be read: it must not be written over.
    bool unreadable_ = false;
};

}  // namespace engine
