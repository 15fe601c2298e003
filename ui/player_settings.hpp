#pragma once

#include <string_view>

#include "engine/core/runtime.hpp"
#include "engine/storage/settings_store.hpp"

namespace game {

/// One setting of the settings panel as it lives in the settings store: its key, the
/// values it may take and the one a fresh installation starts with.
struct SettingRange {
    std::string_view key;  ///< settings store key
    int min;               ///< smallest value kept
    int max;               ///< largest value kept
    int step;              ///< what one press of the panel's - or + changes
    int fallback;          ///< the value of a missing, damaged or out-of-range entry
};

// Volumes in tenths (0 silent .. 10 full); control size and opacity in percent.
inline constexpr SettingRange kMusicVolume{"MusicVolume", 0, 10, 1, 10};
inline constexpr SettingRange kSoundVolume{"SoundVolume", 0, 10, 1, 10};
inline constexpr SettingRange kVibration{"Vibration", 0, 1, 1, 1};
inline constexpr SettingRange kLeftHanded{"LeftHanded", 0, 1, 1, 0};
inline constexpr SettingRange kControlSize{"ControlSize", 70, 140, 10, 100};
inline constexpr SettingRange kControlOpacity{"ControlOpacity", 30, 100, 10, 100};
inline constexpr SettingRange kFloatingStick{"FloatingStick", 0, 1, 1, 1};

/// The player's settings, read from the settings store. The store is outside input (a file
/// anyone can edit): a value outside its range reads as the setting's default.
struct PlayerSettings {
    int musicVolume = kMusicVolume.fallback;
    int soundVolume = kSoundVolume.fallback;
    bool vibration = kVibration.fallback != 0;
    bool leftHanded = kLeftHanded.fallback != 0;
    int controlSize = kControlSize.fallback;
    int controlOpacity = kControlOpacity.fallback;
    bool floatingStick = kFloatingStick.fallback != 0;

    static PlayerSettings Read(const engine::SettingsStore& store);
    void Write(engine::SettingsStore& store) const;
};

/// The stored value of one setting, its default when missing or out of range.
int ReadSetting(const engine::SettingsStore& store, const SettingRange& setting);
/// Stores `value`, kept within the setting's range; returns what was stored.
int WriteSetting(engine::SettingsStore& store, const SettingRange& setting, int value);

/// Sets the audio device's music and effects volumes from the stored settings (none: no
/// device, nothing to do).
void ApplyStoredVolumes(engine::Runtime& runtime);

}  // namespace game
