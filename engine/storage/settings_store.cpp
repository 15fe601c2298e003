#include "engine/storage/settings_store.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Save();
}

void SettingsStore::Load() {
    if (file_.empty() || !std::filesystem::exists(file_)) return;
    auto bytes = ReadWholeFile(file_, 1u << 20);
    if (!bytes) {
        Log("Settings file " + file_.string() + " cannot be read; starting with no settings");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!doc.is_object()) {
        Log("Settings file " + file_.string() + " is damaged; starting with no settings");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) continue;  // a foreign entry: skip just that one
        auto v = value.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) continue;
        values_[key] = static_cast<int>(v);
    }
}

void SettingsStore::Save() const {
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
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
