/*
 * Turns the panel's button presses into stored settings and shows the result. A press writes to
 * the settings store first, then has the affected part of the game updated where there is one, and
 * ends in Refresh, which reads everything back from the store. The panel keeps no copy of a value,
 * so what it shows is what was stored after clamping, and a new setting needs both a writing
 * method and its lines in Refresh.
 */
#include "ui/settings_panel_script.hpp"

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/control_layout.hpp"
#include "ui/language_manager.hpp"
#include "ui/player_settings.hpp"
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

// The language code for English; it has to agree with kEnglishCode in ui/shown_in_language.cpp,
// since Refresh compares it with what StoredLanguage returns.
constexpr int kEnglish = 1;

// An unset reference or an object without a TextLabel is skipped, so a panel may leave out some of
// its value texts.
void ShowValue(const engine::Ref<engine::SceneObject>& object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::TextLabel>()) label->SetText(text);
}

void Mark(const engine::Ref<engine::SceneObject>& button, bool chosen, engine::Color chosenColor,
          engine::Color otherColor) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::UiImage>()) {
        image->color = chosen ? chosenColor : otherColor;
    }
}

// Starts from the checked value, so a missing or out-of-range entry steps from its default: with
// no opacity stored, one step down gives 100 - 10 = 90. WriteSetting then stops at the limits:
// size 140 plus one step stays 140.
int StepBy(engine::SettingsStore& store, const SettingRange& setting, int steps) {
    return WriteSetting(store, setting, ReadSetting(store, setting) + steps * setting.step);
}

}  // namespace

// Refresh is not registered as an operation, because the methods that change a setting call it
// themselves.
void SettingsPanelScript::Describe(engine::Describer<SettingsPanelScript>& d) {
    d.Field("musicValue", &SettingsPanelScript::musicValue);
    d.Field("soundValue", &SettingsPanelScript::soundValue);
    d.Field("sizeValue", &SettingsPanelScript::sizeValue);
    d.Field("opacityValue", &SettingsPanelScript::opacityValue);
    d.Field("vibrationOff", &SettingsPanelScript::vibrationOff);
    d.Field("vibrationOn", &SettingsPanelScript::vibrationOn);
    d.Field("rightHanded", &SettingsPanelScript::rightHanded);
    d.Field("leftHanded", &SettingsPanelScript::leftHanded);
    d.Field("fixedStick", &SettingsPanelScript::fixedStick);
    d.Field("floatingStick", &SettingsPanelScript::floatingStick);
    d.Field("english", &SettingsPanelScript::english);
    d.Field("georgian", &SettingsPanelScript::georgian);
    d.Field("chosenColor", &SettingsPanelScript::chosenColor);
    d.Field("otherColor", &SettingsPanelScript::otherColor);
    d.Operation("Open", &SettingsPanelScript::Open);
    d.Operation("Close", &SettingsPanelScript::Close);
    d.Operation("MusicVolumeBy", &SettingsPanelScript::MusicVolumeBy);
    d.Operation("SoundVolumeBy", &SettingsPanelScript::SoundVolumeBy);
    d.Operation("ControlSizeBy", &SettingsPanelScript::ControlSizeBy);
    d.Operation("ControlOpacityBy", &SettingsPanelScript::ControlOpacityBy);
    d.Operation("SetVibration", &SettingsPanelScript::SetVibration);
    d.Operation("SetLeftHanded", &SettingsPanelScript::SetLeftHanded);
    d.Operation("SetFloatingStick", &SettingsPanelScript::SetFloatingStick);
    d.Operation("SetLanguage", &SettingsPanelScript::SetLanguage);
}

void SettingsPanelScript::Open() {
    // The texts are sorted by language only if the panel was hidden. Refresh runs in either case,
    // so opening a panel that is already open still brings its values up to date.
    ShowInChosenLanguage(engine::Ref<engine::SceneObject>(&Object()), true, GetRuntime());
    Refresh();
}

void SettingsPanelScript::Close() {
    Object().SetActive(false);
}

void SettingsPanelScript::MusicVolumeBy(int steps) {
    StepBy(GetRuntime().Settings(), kMusicVolume, steps);
    // Must follow StepBy: it reads the volumes from the store, and before the write it would set
    // the old ones again.
    ApplyStoredVolumes(GetRuntime());
    Refresh();
}

void SettingsPanelScript::SoundVolumeBy(int steps) {
    StepBy(GetRuntime().Settings(), kSoundVolume, steps);
    ApplyStoredVolumes(GetRuntime());
    Refresh();
}

void SettingsPanelScript::ControlSizeBy(int steps) {
    StepBy(GetRuntime().Settings(), kControlSize, steps);
    // Refreshes the panel as well, so no separate call to Refresh is needed here.
    ControlsChanged();
}

void SettingsPanelScript::ControlOpacityBy(int steps) {
    StepBy(GetRuntime().Settings(), kControlOpacity, steps);
    ControlsChanged();
}

void SettingsPanelScript::SetVibration(int on) {
    // Any non-zero argument counts as on. Passed straight through, -1 would be clamped to 0 and
    // stored as off.
    WriteSetting(GetRuntime().Settings(), kVibration, on != 0 ? 1 : 0);
    Refresh();
}

void SettingsPanelScript::SetLeftHanded(int on) {
    WriteSetting(GetRuntime().Settings(), kLeftHanded, on != 0 ? 1 : 0);
    ControlsChanged();
}

void SettingsPanelScript::SetFloatingStick(int on) {
    WriteSetting(GetRuntime().Settings(), kFloatingStick, on != 0 ? 1 : 0);
    ControlsChanged();
}

void SettingsPanelScript::SetLanguage(int lan) {
    engine::Runtime& runtime = GetRuntime();
    // Stored as the first-run choice stores it, but switched in place: a reload would
    // restart a level that is being played.
    runtime.Settings().SetInt("LanguageSelected", 1);
    // Stored as given, with no range check; any code but 1 is treated as Georgian below and in
    // Refresh. The write must come before Refresh, which reads the language back to mark the
    // buttons.
    runtime.Settings().SetInt("Language", lan);
    const bool inEnglish = lan == kEnglish;
    // Keeps the manager's own field in step with the store; a scene without a manager still has
    // its texts switched.
    if (auto* manager = GetScene().FindComponent<LanguageManager>()) manager->language = lan;
    // Goes through the whole scene, not just this panel, so texts outside it change language at
    // the same moment.
    for (engine::SceneObject* root : GetScene().Roots()) SortLanguageTexts(*root, inEnglish);
    Refresh();
}

void SettingsPanelScript::ControlsChanged() {
    // Called after the new value is stored. In a scene without a ControlLayout the setting is
    // still kept and shown.
    if (auto* layout = GetScene().FindComponent<ControlLayout>()) layout->Apply();
    Refresh();
}

void SettingsPanelScript::Refresh() {
    const engine::SettingsStore& store = GetRuntime().Settings();
    PlayerSettings s = PlayerSettings::Read(store);
    // Volumes are stored in tenths, so 7 shows as 70%; size and opacity are percentages already
    // and are shown unscaled.
    ShowValue(musicValue, std::to_string(s.musicVolume * 10) + "%");
    ShowValue(soundValue, std::to_string(s.soundVolume * 10) + "%");
    ShowValue(sizeValue, std::to_string(s.controlSize) + "%");
    ShowValue(opacityValue, std::to_string(s.controlOpacity) + "%");
    // The two buttons of a pair get opposite flags, so exactly one of them is marked as chosen.
    Mark(vibrationOff, !s.vibration, chosenColor, otherColor);
    Mark(vibrationOn, s.vibration, chosenColor, otherColor);
    Mark(rightHanded, !s.leftHanded, chosenColor, otherColor);
    Mark(leftHanded, s.leftHanded, chosenColor, otherColor);
    Mark(fixedStick, !s.floatingStick, chosenColor, otherColor);
    Mark(floatingStick, s.floatingStick, chosenColor, otherColor);
    // The language is not part of PlayerSettings and is read separately; with none stored, English
    // is marked.
    const bool inEnglish = StoredLanguage(GetRuntime()) == kEnglish;
    Mark(english, inEnglish, chosenColor, otherColor);
    Mark(georgian, !inEnglish, chosenColor, otherColor);
}

}  // namespace game
