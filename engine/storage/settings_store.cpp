/*
 * Keeps integer settings in a map and rewrites the whole JSON file when one changes. Load runs
 * once, from the constructor, and splits the file's entries between values_ and foreign_; Save
 * merges them again. If Load could not use the file, unreadable_ makes the next Save move it aside
 * before writing.
 */
#include "engine/storage/settings_store.hpp"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {
namespace {

// Enough free names for any number of damaged files a player could collect.
constexpr int kMaxKeptAside = 100;

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    // A new key is saved whatever its value, even the 0 that GetInt would return by default; only
    // an unchanged existing key skips the disk write.
    if (!inserted && it->second == value) return;
    it->second = value;
    // A key lives in one of the two containers, so an integer replaces an entry of another kind
    // under the same name.
    foreign_.erase(key);
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    // The sum makes both erase calls run, where a logical or would stop after the first hit.
    const bool had = values_.erase(key) + foreign_.erase(key) != 0;
    if (had) Save();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // An empty object, not null, so that the saved file still passes Load's is_object check.
    foreign_ = nlohmann::json::object();
    Save();
}

void SettingsStore::Load() {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing goes on to be marked
    // unreadable, while a plainly absent file returns without a log line.
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        return;
    }
    // Only a regular file (or a link to one) is read: a FIFO or a device would block or
    // never end.
    auto bytes = std::filesystem::is_regular_file(file_, ec) ? ReadWholeFile(file_, kMaxFileBytes)
                                                             : std::nullopt;
    if (!bytes) {
        unreadable_ = true;
        Log("Settings file " + file_.string() + " cannot be read; starting with no settings");
        return;
    }
    nlohmann::json doc;
    try {
        doc =
            ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      file_.string());
    } catch (const LoadError&) {
        doc = nullptr;  // damaged, as a file that is no object
    }
    if (!doc.is_object()) {
        unreadable_ = true;
        Log("Settings file " + file_.string() + " is damaged; starting with no settings");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            auto v = value.get<long long>();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                values_[key] = static_cast<int>(v);
                continue;
            }
        }
        // Reached by 0.5 or a string, and by 3000000000, which is an integer but too large for
        // int; GetInt returns the fallback for such keys.
        foreign_[key] = value;
    }
}

// Moves the file that could not be read to the first free "<file>.bak", "<file>.bak1", ...
bool SettingsStore::KeepUnreadableAside() {
    for (int n = 0; n < kMaxKeptAside; ++n) {
        std::filesystem::path aside = file_;
        aside += n == 0 ? std::string(".bak") : ".bak" + std::to_string(n);
        std::error_code ec;
        // A dangling link also counts as a taken name, because the rename below would replace it.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (std::rename(file_.c_str(), aside.c_str()) != 0) break;
        Log("Settings file " + file_.string() + " could not be read; kept as " + aside.string());
        // Later saves now write directly. When moving fails the flag stays set, so the next change
        // tries again and the values live on in memory only.
        unreadable_ = false;
        return true;
    }
    Log("Settings not saved: " + file_.string() + " could not be read and cannot be kept aside");
    return false;
}

void SettingsStore::Save() {
    if (file_.empty()) return;
    if (unreadable_ && !KeepUnreadableAside()) return;
    nlohmann::json doc = foreign_;
    for (const auto& [key, value] : values_) doc[key] = value;
    std::string text = doc.dump(2) + "\n";
    std::string error;
    if (!WriteFileAtomically(file_,
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                             KeepBackup::No, &error)) {
        Log("Settings not saved: " + error);
    }
}

}  // namespace engine
