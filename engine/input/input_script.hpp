#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

/// One timed input of a script.
struct ScriptEvent {
    enum class Kind : std::uint8_t { Press, Release, Tap, Move, Aim, Key };
    long long frame = 0;  ///< frames run before it applies (0: the first frame)
    Kind kind = Kind::Tap;
    std::string name;      ///< Press, Release, Tap: the button's object name
    Key key = Key::Count;  ///< Key
    Vec2 value;            ///< Move, Aim: the joystick value
};

/// Timed input replayed by --script FILE, a JSON list of events, each a frame number and one
/// action:
///
///     [{"frame": 0, "move": 1.0},            movement joystick x (or [x, y]) until changed
///      {"frame": 0, "aim": [0.7, 0.7]},      aim joystick value until changed
///      {"frame": 5, "tap": "PlayButton"},    press and release in one frame
///      {"frame": 10, "press": "ShootButton"},   hold the button ...
///      {"frame": 90, "release": "ShootButton"}, ... until here
///      {"frame": 20, "key": "Escape"}]       a key going down and up (controls.json applies)
///
/// "frame" counts the frames run since the start, so frame 0 is the first frame (60 a second
/// headless); events of one frame apply in file order. Buttons are named by their object; a
/// name that matches no active button is logged ("Script: no active button 'X'") and skipped.
/// The movement joystick is the object "MoveJoystick", the aim joystick "AimJoystick"; their
/// values hold across scene changes until changed. Runs as a frame hook: before the widgets
/// read the input, so scripted presses act exactly where touches would.
class InputScript : public FrameHook {
  public:
    static constexpr const char* kMoveJoystick = "MoveJoystick";
    static constexpr const char* kAimJoystick = "AimJoystick";

    /// Reads a script; throws LoadError "<file>: event N: <what is wrong>".
    static InputScript Load(const std::filesystem::path& file);
    /// Reads a script held in memory; `source` names it in messages.
    static InputScript Parse(const nlohmann::json& doc, const std::string& source);

    void BeforeFrame(Runtime& runtime) override;

    /// The events in the order they apply.
    const std::vector<ScriptEvent>& Events() const { return events_; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::map<std::string, Vec2, std::less<>> sticks_;
};

}  // namespace engine
