#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// The settings panel of the menu and the pause menu (on the panel's object): each button changes
/// one setting in the settings store, and the change takes effect at once (the mixer's volumes, the
/// control layout, the language of every text in the scene) and at every later start. The value
/// texts show numbers; a two-way choice marks its chosen button with `chosenColor`.
class SettingsPanelScript : public engine::Component {
  public:
    /// Value texts: volumes in tenths, control size and opacity in percent.
    engine::Ref<engine::SceneObject> musicValue;
    engine::Ref<engine::SceneObject> soundValue;
    engine::Ref<engine::SceneObject> sizeValue;
    engine::Ref<engine::SceneObject> opacityValue;
    /// The two buttons of each choice (their Image shows which one holds).
    engine::Ref<engine::SceneObject> vibrationOff;
    engine::Ref<engine::SceneObject> vibrationOn;
    engine::Ref<engine::SceneObject> rightHanded;
    engine::Ref<engine::SceneObject> leftHanded;
    engine::Ref<engine::SceneObject> fixedStick;
    engine::Ref<engine::SceneObject> floatingStick;
    engine::Ref<engine::SceneObject> english;
    engine::Ref<engine::SceneObject> georgian;
    /// The look of the chosen and of the other button of a choice.
    engine::Color chosenColor{0.56f, 0.82f, 0.42f, 1};
    engine::Color otherColor{0.85f, 0.78f, 0.66f, 1};

    static void Describe(engine::Describer<SettingsPanelScript>& d);

    /// Shows the panel in the chosen language, with the stored values.
    void Open();
    void Close();

    /// Steps of the - and + buttons (the argument is the step count, -1 or 1).
    void MusicVolumeBy(int steps);
    void SoundVolumeBy(int steps);
    void ControlSizeBy(int steps);
    void ControlOpacityBy(int steps);
    /// Two-way choices: 0 or 1.
    void SetVibration(int on);
    void SetLeftHanded(int on);
    void SetFloatingStick(int on);
    /// 1 English, any other value Georgian, as the language manager counts.
    void SetLanguage(int lan);

    /// Shows the stored values.
    void Refresh();

  private:
    void ControlsChanged();
};

}  // namespace game
