#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

/// The parts of a game controller a binding can read.
enum class PadInput : std::uint8_t { A, B, Start, RightTrigger, LeftStick, RightStick };

/// One line of the controls table: a key or a gamepad input and the widget operation it
/// drives.
struct ControlBinding {
    enum class Source : std::uint8_t { Key, Pad };
    enum class Action : std::uint8_t {
        Press,    ///< hold the button while the key or pad button is held
        Tap,      ///< press and release the button when the key or pad button goes down
        Joystick  ///< push the joystick: by `value` while a key is held, or by a stick
    };
    Source source = Source::Key;
    Key key = Key::Count;        ///< Source::Key
    PadInput pad = PadInput::A;  ///< Source::Pad
    Action action = Action::Press;
    /// Press and Tap: button object names, the first active one is used; Joystick: one name.
    std::vector<std::string> widgets;
    /// Key to Joystick: what the key adds to the joystick's value while held.
    Vec2 value;
};

/// Desktop and gamepad controls mapped onto the on-screen widgets, read from
/// assets/controls.json:
///
///     {"stickDeadZone": 0.2, "triggerThreshold": 0.5,
///      "debugKeys": ["Space", "LeftShift", ...],
///      "bindings": [
///        {"key": "A", "joystick": "MoveJoystick", "value": [-1, 0]},
///        {"key": "W", "press": "JumpButton"},
///        {"key": "J", "press": ["ShootButton", "ShootButtonLeft"]},
///        {"key": "Escape", "tap": "PauseButton"},
///        {"gamepad": "leftStick", "joystick": "MoveJoystick"},
///        {"gamepad": "rightTrigger", "press": "ShootButton"},
///        {"gamepad": "start", "tap": "PauseButton"}]}
///
/// Keys by their engine names (KeyFromName); gamepad inputs "a", "b", "start",
/// "rightTrigger", "leftStick", "rightStick" (sticks only drive joysticks).
class ControlBindings {
  public:
    std::vector<ControlBinding> bindings;
    /// Keys left to the game's keyboard test aids while the runtime's debug keys are on: their
    /// bindings do nothing then, so one key press never acts twice.
    std::vector<Key> debugKeys;
    /// Stick deflections shorter than this (0..1) read as 0.
    float stickDeadZone = 0.2f;
    /// The trigger counts as pressed from this pull on (0..1).
    float triggerThreshold = 0.5f;

    /// Reads a table; throws LoadError "<source>: binding N: <what is wrong>".
    static ControlBindings Parse(const nlohmann::json& doc, const std::string& source);
    /// Reads assets/controls.json or another file; throws LoadError.
    static ControlBindings Load(const std::filesystem::path& file);

    /// Whether bindings on `key` stand aside while debug keys are on.
    bool YieldsToDebugKeys(Key key) const;
};

}  // namespace engine
