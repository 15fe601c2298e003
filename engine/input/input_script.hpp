#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

/// One timed input of a script.
struct ScriptEvent {
    enum class Kind : std::uint8_t {
        Press,
        Release,
        Tap,
        Cancel,
        Move,
        Aim,
        Key,
        KeyDown,
        KeyUp,
        Pad,
        Pointer,
        Focus
    };
    long long frame = 0;  ///< frames run before it applies (0: the first frame)
    Kind kind = Kind::Tap;
    std::string name;       ///< Press, Release, Tap, Cancel: the button's object name
    Key key = Key::Count;   ///< Key, KeyDown, KeyUp
    Vec2 value;             ///< Move, Aim: the joystick value; Pointer: where, 0..1 of the screen
    GamepadState pad;       ///< Pad: the game controller's state from this frame on
    bool held = false;      ///< Pointer: going down (true) or lifting; Focus: gained or lost
    bool byFinger = false;  ///< Press, Release, Tap, Cancel: replays a finger's (see below)

    bool operator==(const ScriptEvent&) const = default;
};

/// Frames of one length in a script's frame times: `count` frames of `seconds` each.
struct FrameTimeRun {
    long long count = 0;
    float seconds = 0;
    bool operator==(const FrameTimeRun&) const = default;
};

/// Timed input replayed by --script FILE: a JSON list of events, or an object that gives the
/// run's seed and the length of its frames beside them (what --record writes):
///
///     {"seed": 7, "events": [...], "frameTimes": [[3600, 0.016666668]]}
///
/// "frameTimes" lists runs of frames of one length, [count, seconds], from the first frame
/// on: a run with a window had frames as long as the display took, and a headless replay that
/// gives its frames the same lengths steps the same physics. Each event is a frame number and
/// one action:
///
///     [{"frame": 0, "move": 1.0},            movement joystick x (or [x, y]) until changed
///      {"frame": 0, "aim": [0.7, 0.7]},      aim joystick value until changed
///      {"frame": 5, "tap": "PlayButton"},    press and release in one frame
///      {"frame": 10, "press": "ShootButton"},   hold the button ...
///      {"frame": 90, "release": "ShootButton"}, ... until here (a click)
///      {"frame": 95, "press": "JumpButton"},    hold ...
///      {"frame": 99, "cancel": "JumpButton"},   ... and let go without a click (slid off)
///      {"frame": 20, "key": "Escape"},       a key going down and up (controls.json applies)
///      {"frame": 30, "keyDown": "D"},        a key going down and held ...
///      {"frame": 60, "keyUp": "D"},          ... until it comes up here
///      {"frame": 70, "pad": {"left": [0.5, 0], "right": [0, 0], "trigger": 1,
///                            "buttons": ["a", "start", "up", "down", "left", "right"]}},
///      {"frame": 80, "pad": null},           the game controller's state until changed
///                                            (null: none connected; unnamed buttons up)
///      {"frame": 90, "pointer": [0.9, 0.2]},     the primary pointer down there, 0..1 of
///      {"frame": 90, "press": "JumpButton", "finger": true},   the screen from the bottom
///      {"frame": 95, "release": "JumpButton", "finger": true}, left, ... the button it hit
///      {"frame": 95, "pointer": null},       ... and up
///      {"frame": 99, "focus": false},        the window loses the focus (the game pauses)
///      {"frame": 400, "focus": true}]        ... and has it back
///
/// The pointer and "finger" are what --record writes for the mouse and the fingers: the
/// pointer reads as the platform's (the fire gate holds while it is down, a click hides the
/// keyboard focus), its buttons are pressed by name, and a press with "finger" takes no hold
/// of the pointer of its own. A script without them presses buttons as a finger held on each
/// would, holding the pointer while any is held.
///
/// "frame" counts the frames run since the start, so frame 0 is the first frame (60 a second
/// headless); events of one frame apply in file order. Buttons are named by their object (or
/// by the end of its path, "Light/Left", where names repeat); a name that matches no active
/// button is logged ("Script: no active button 'X'") and skipped.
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
    /// The script form of `events` (in their order), with the seed and the frame times when
    /// given: what Parse reads back as the same events, seed and frame times.
    static nlohmann::json ToJson(const std::vector<ScriptEvent>& events,
                                 std::optional<std::uint64_t> seed,
                                 const std::vector<FrameTimeRun>& frameTimes = {});

    void BeforeFrame(Runtime& runtime) override;

    /// The events in the order they apply.
    const std::vector<ScriptEvent>& Events() const { return events_; }
    /// The seed the script was recorded with, if it names one.
    std::optional<std::uint64_t> Seed() const { return seed_; }
    /// The recorded lengths of the frames, as runs (empty if the script gives none).
    const std::vector<FrameTimeRun>& FrameTimes() const { return frameTimes_; }
    /// How many frames the frame times cover.
    long long TimedFrames() const { return starts_.empty() ? 0 : starts_.back(); }
    /// The recorded length of frame `frame` (0: the first), or `otherwise` past the last.
    float FrameTime(long long frame, float otherwise) const;

  private:
    std::vector<ScriptEvent> events_;
    std::optional<std::uint64_t> seed_;
    std::vector<FrameTimeRun> frameTimes_;
    std::vector<long long> starts_;  ///< frames before each run ends: run i covers until starts_[i]
    std::size_t next_ = 0;
    std::map<std::string, Vec2, std::less<>> sticks_;
    std::optional<GamepadState> pad_;
};

}  // namespace engine
