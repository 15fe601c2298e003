/*
 * Moves the player's settings between the settings store and a plain struct, checking each value
 * against its SettingRange on the way. The two directions treat a bad value differently: a read
 * replaces it with the default, a write pulls it to the nearest limit. ApplyStoredVolumes takes
 * its values from the store, so a changed volume has to be written before it is called.
 */
#include "ui/player_settings.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace game {

int ReadSetting(const engine::SettingsStore& store, const SettingRange& setting) {
    const std::string key(setting.key);
    if (!store.HasKey(key)) return setting.fallback;
    int value = store.GetInt(key);
    // Not clamped: a stored control size of 150 reads as the default 100, not as the limit 140.
    return value >= setting.min && value <= setting.max ? value : setting.fallback;
}

int WriteSetting(engine::SettingsStore& store, const SettingRange& setting, int value) {
    // Lets callers step past an end: volume 10 plus 1 is stored as 10 again.
    value = std::clamp(value, setting.min, setting.max);
    store.SetInt(std::string(setting.key), value);
    return value;
}

PlayerSettings PlayerSettings::Read(const engine::SettingsStore& store) {
    PlayerSettings s;
    s.musicVolume = ReadSetting(store, kMusicVolume);
    s.soundVolume = ReadSetting(store, kSoundVolume);
    s.vibration = ReadSetting(store, kVibration) != 0;
    s.leftHanded = ReadSetting(store, kLeftHanded) != 0;
    s.controlSize = ReadSetting(store, kControlSize);
    s.controlOpacity = ReadSetting(store, kControlOpacity);
    s.floatingStick = ReadSetting(store, kFloatingStick) != 0;
    return s;
}

void PlayerSettings::Write(engine::SettingsStore& store) const {
    WriteSetting(store, kMusicVolume, musicVolume);
    WriteSetting(store, kSoundVolume, soundVolume);
    WriteSetting(store, kVibration, vibration ? 1 : 0);
    WriteSetting(store, kLeftHanded, leftHanded ? 1 : 0);
    WriteSetting(store, kControlSize, controlSize);
    WriteSetting(store, kControlOpacity, controlOpacity);
    WriteSetting(store, kFloatingStick, floatingStick ? 1 : 0);
}

void ApplyStoredVolumes(engine::Runtime& runtime) {
    auto* device = runtime.Service<engine::AudioDevice>();
    if (device == nullptr) return;
    PlayerSettings s = PlayerSettings::Read(runtime.Settings());
    constexpr float kTenths = 10.0f;
    // The cast comes before the division: a stored 7 gives 0.7, where integer division would give
    // 0.
    device->SetBusVolume(engine::AudioBus::Music, static_cast<float>(s.musicVolume) / kTenths);
    device->SetBusVolume(engine::AudioBus::Effects, static_cast<float>(s.soundVolume) / kTenths);
}

}  // namespace game
