/*
 * Reads timed input from JSON, writes it back in the same form, and replays it frame by frame into
 * the widgets, the input state and the window focus. Parse takes the optional seed and frame
 * times, turns each entry into a ScriptEvent and sorts the events by frame; ToJson goes the other
 * way through the same action table. BeforeFrame then moves a cursor, next_, through the sorted
 * events, so each is applied once. Joystick values and the controller's state are kept between
 * frames and set again on each frame that has a scene. Mistakes in the input surface as LoadError
 * with the source's name.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/input/window_focus.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;
using Kind = ScriptEvent::Kind;

// Carries the bare text from the event helpers up to InputScript::Parse, which knows the source
// and the event's index and adds them.
struct EventError {
    std::string what;
};

// Each action's field name, and what it names: a button, a joystick value or a key.
enum class Takes : std::uint8_t { Button, Stick, Key, Pad, Pointer, Focus };
struct Action {
    std::string_view field;
    Kind kind;
    Takes takes;
};
// Reading looks rows up by field and writing by kind, so both directions stay in step. Every Kind
// needs a row here, because ActionOf dereferences its search result without testing for the end.
// The message about needing exactly one action in ParseEvent lists the same fields by hand.
constexpr Action kActions[] = {
    {"press", Kind::Press, Takes::Button},
    {"release", Kind::Release, Takes::Button},
    {"tap", Kind::Tap, Takes::Button},
    {"cancel", Kind::Cancel, Takes::Button},
    {"move", Kind::Move, Takes::Stick},
    {"aim", Kind::Aim, Takes::Stick},
    {"key", Kind::Key, Takes::Key},
    {"keyDown", Kind::KeyDown, Takes::Key},
    {"keyUp", Kind::KeyUp, Takes::Key},
    {"pad", Kind::Pad, Takes::Pad},
    {"pointer", Kind::Pointer, Takes::Pointer},
    {"focus", Kind::Focus, Takes::Focus},
};

// The game controller's buttons by the names a script gives them.
struct PadButton {
    std::string_view name;
    bool GamepadState::*held;
};
// Pointers to members let PadValue set and PadToJson read the same flags from one table. The row
// order is also the order in which held buttons are written.
constexpr PadButton kPadButtons[] = {
    {"a", &GamepadState::a},
    {"b", &GamepadState::b},
    {"start", &GamepadState::start},
    {"up", &GamepadState::dpadUp},
    {"down", &GamepadState::dpadDown},
    {"left", &GamepadState::dpadLeft},
    {"right", &GamepadState::dpadRight},
};

// Returns null for a field that is no action, which ParseEvent reports as an unknown field.
const Action* FindAction(std::string_view field) {
    auto it = std::find_if(std::begin(kActions), std::end(kActions),
                           [field](const Action& a) { return a.field == field; });
    return it == std::end(kActions) ? nullptr : &*it;
}

const Action& ActionOf(Kind kind) {
    return *std::find_if(std::begin(kActions), std::end(kActions),
                         [kind](const Action& a) { return a.kind == kind; });
}

bool InRange(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= 1;
}

// With allowNumber a plain number means the x axis alone: 0.5 becomes (0.5, 0). The action is
// passed in only to name the field in the message. Each axis is limited by itself, so a pair such
// as [1, 1] is accepted.
Vec2 StickValue(const Json& value, const std::string& action, bool allowNumber) {
    if (allowNumber && InRange(value)) return {value.get<float>(), 0};
    if (value.is_array() && value.size() == 2 && InRange(value[0]) && InRange(value[1])) {
        return {value[0].get<float>(), value[1].get<float>()};
    }
    throw EventError{"'" + action + "' takes " + (allowNumber ? "a number or [x, y]" : "[x, y]") +
                     " with each in -1..1"};
}

// The shortest decimal that reads back as the same float: a written value reads back exactly,
// and stays readable (0.6, not 0.60000002384185791).
Json ShortestNumber(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // Starts as the plain widened float, which is what gets written should the conversion to text
    // fail.
    double shortest = value;
    // The short text is read as a double because that is how the JSON value holds fractions;
    // widening the float directly would bring the long tail of digits back.
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    return Json(shortest);
}

// Both ends of 0..1 are accepted. Null is legal in a script but does not get this far: ParseEvent
// treats it as the pointer lifting.
Vec2 ScreenPoint(const Json& value) {
    auto unit = [](const Json& v) {
        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
    };
    if (!value.is_array() || value.size() != 2 || !unit(value[0]) || !unit(value[1])) {
        throw EventError{"'pointer' takes null or [x, y] with each in 0..1"};
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// Builds the whole state afresh, so whatever the object leaves out is at its default and not
// carried over from an earlier event. An empty object therefore means a connected controller at
// rest, while null means none connected.
GamepadState PadValue(const Json& value) {
    GamepadState pad;
    if (value.is_null()) return pad;
    const char* shape =
        "'pad' takes null or {\"left\": [x, y], \"right\": [x, y], \"trigger\": 0..1, "
        "\"buttons\": [names]}";
    if (!value.is_object()) throw EventError{shape};
    pad.connected = true;
    for (const auto& [field, v] : value.items()) {
        if (field == "left" || field == "right") {
            (field == "left" ? pad.leftStick : pad.rightStick) = StickValue(v, "pad", false);
        } else if (field == "trigger" && v.is_number() && v.get<double>() >= 0 &&
                   v.get<double>() <= 1) {
            pad.rightTrigger = v.get<float>();
        } else if (field == "buttons" && v.is_array()) {
            for (const Json& name : v) {
                // The comparison is between JSON values, so a list entry that is not a string
                // simply matches no row and is reported as an unknown button.
                auto it = std::find_if(std::begin(kPadButtons), std::end(kPadButtons),
                                       [&name](const PadButton& b) { return name == b.name; });
                if (it == std::end(kPadButtons))
                    throw EventError{"unknown pad button " + QuoteJson(name)};
                pad.*(it->held) = true;
            }
        } else {
            throw EventError{shape};
        }
    }
    return pad;
}

Json PadToJson(const GamepadState& pad) {
    // PadValue turns this null back into a disconnected controller. Any other values such a state
    // held are not written.
    if (!pad.connected) return nullptr;
    Json buttons = Json::array();
    for (const PadButton& b : kPadButtons) {
        if (pad.*(b.held)) buttons.push_back(b.name);
    }
    return Json{
        {"left", Json::array({ShortestNumber(pad.leftStick.x), ShortestNumber(pad.leftStick.y)})},
        {"right",
         Json::array({ShortestNumber(pad.rightStick.x), ShortestNumber(pad.rightStick.y)})},
        {"trigger", ShortestNumber(pad.rightTrigger)},
        {"buttons", std::move(buttons)}};
}

// Accepts the fields in any order and leaves the checks that need all of them until after the
// loop. An entry must hold a frame and exactly one action; 'finger' is optional and counts as
// neither.
ScriptEvent ParseEvent(const Json& entry) {
    if (!entry.is_object()) throw EventError{"expected an object"};
    ScriptEvent e;
    bool hasFrame = false;
    int actions = 0;
    for (const auto& [field, value] : entry.items()) {
        if (field == "frame") {
            // A fraction is refused even when it is whole in value: 5 passes, 5.0 does not.
            if (!value.is_number_integer() || value.get<long long>() < 0) {
                throw EventError{"'frame' takes a whole number of 0 or more"};
            }
            e.frame = value.get<long long>();
            hasFrame = true;
            continue;
        }
        if (field == "finger") {
            if (!value.is_boolean()) throw EventError{"'finger' takes true or false"};
            e.byFinger = value.get<bool>();
            continue;
        }
        const Action* action = FindAction(field);
        if (!action) throw EventError{"unknown field '" + ShortQuote(field) + "'"};
        ++actions;
        e.kind = action->kind;
        switch (action->takes) {
            case Takes::Button:
                if (!value.is_string() || value.get<std::string>().empty()) {
                    throw EventError{"'" + field + "' takes a button name"};
                }
                e.name = value.get<std::string>();
                break;
            case Takes::Stick:
                // Only 'move' may be given as a plain number; 'aim' needs both axes.
                e.value = StickValue(value, field, e.kind == Kind::Move);
                break;
            case Takes::Key:
                // Anything but a string becomes Key::Count, so the test below stops it before the
                // name is read as a string.
                e.key = value.is_string() ? KeyFromName(value.get<std::string>()) : Key::Count;
                if (e.key == Key::Count) throw EventError{"unknown key " + QuoteJson(value)};
                e.name = value.get<std::string>();
                break;
            case Takes::Pad:
                e.pad = PadValue(value);
                break;
            case Takes::Pointer:
                // Null means lifting and leaves the position at its default; BeforeFrame does not
                // use the position of a lift.
                e.held = !value.is_null();
                if (e.held) e.value = ScreenPoint(value);
                break;
            case Takes::Focus:
                if (!value.is_boolean()) throw EventError{"'focus' takes true or false"};
                e.held = value.get<bool>();
                break;
        }
    }
    if (!hasFrame) throw EventError{"missing 'frame'"};
    // Looks at the action only when there is exactly one. With none or several, e.kind is a
    // default or just the last one read, and the message further down fits better.
    if (e.byFinger && actions == 1 && ActionOf(e.kind).takes != Takes::Button) {
        throw EventError{"'finger' goes with press, release, tap and cancel only"};
    }
    if (actions != 1) {
        throw EventError{
            "needs exactly one of press, release, tap, cancel, move, aim, key, keyDown, keyUp, "
            "pad, pointer and focus"};
    }
    return e;
}

// Writes the form ParseEvent accepts, with the action's field name taken from kActions.
Json EventToJson(const ScriptEvent& e) {
    const Action& action = ActionOf(e.kind);
    // Starts as null, and a lifting pointer leaves it so, which is how ParseEvent recognises a
    // lift.
    Json value;
    switch (action.takes) {
        case Takes::Button:
            value = e.name;
            break;
        case Takes::Stick:
            // The plain number is for Move only, because ParseEvent refuses it for Aim. A move of
            // (0.5, 0) is written as 0.5, and one of (0.5, 1) as [0.5, 1].
            if (e.kind == Kind::Move && e.value.y == 0) {
                value = ShortestNumber(e.value.x);
            } else {
                value = Json::array({ShortestNumber(e.value.x), ShortestNumber(e.value.y)});
            }
            break;
        case Takes::Key:
            value = std::string(KeyName(e.key));
            break;
        case Takes::Pad:
            value = PadToJson(e.pad);
            break;
        case Takes::Pointer:
            if (e.held) value = Json::array({ShortestNumber(e.value.x), ShortestNumber(e.value.y)});
            break;
        case Takes::Focus:
            value = e.held;
            break;
    }
    Json out{{"frame", e.frame}, {std::string(action.field), std::move(value)}};
    // Written only when set, as false is what a missing field reads as.
    if (e.byFinger) out["finger"] = true;
    return out;
}

// A record of more than a year, in frames of 1/60 s or in seconds, is no recorded run (the
// bound of --seconds): replayed, it would run for days.
constexpr double kLongestRecordSeconds = 365.0 * 24 * 3600;
// Comes to 1,892,160,000 frames, a separate limit from the seconds because runs of length 0 add
// frames without adding time.
constexpr long long kMostTimedFrames = 60LL * 365 * 24 * 3600;

// Checks each run by itself and then the running totals, and keeps the runs in file order, since
// their position decides which frames they cover. An empty list is accepted.
std::vector<FrameTimeRun> ReadFrameTimes(const Json& value, const std::string& source) {
    const std::string error = source + ": 'frameTimes' takes a list of [count, seconds], with " +
                              "counts of 1 or more and seconds from 0 to " +
                              ShortestNumber(Time::kMaxFrameDelta).dump();
    if (!value.is_array()) throw LoadError(error);
    std::vector<FrameTimeRun> runs;
    long long frames = 0;
    double seconds = 0;
    for (const Json& run : value) {
        if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() ||
            !run[1].is_number()) {
            throw LoadError(error);
        }
        const long long count = run[0].get<long long>();
        const double length = run[1].get<double>();
        // The negated comparisons also refuse a length that is not a number, which would slip
        // through a test written as length < 0.
        if (count < 1 || !(length >= 0) || !(length <= Time::kMaxFrameDelta)) {
            throw LoadError(error);
        }
        // The count is compared with what is left of the limit instead of being added first, so a
        // huge count cannot overflow the sum. The total never passes the limit, which keeps the
        // difference at 0 or more.
        if (count > kMostTimedFrames - frames ||
            seconds + static_cast<double>(count) * length > kLongestRecordSeconds) {
            throw LoadError(source + ": 'frameTimes' add up to more than a year of frames " +
                            "(a recorded run is shorter)");
        }
        frames += count;
        seconds += static_cast<double>(count) * length;
        runs.push_back({count, static_cast<float>(length)});
    }
    return runs;
}

// The events of a bare list, or of an object's "events" beside its "seed" and "frameTimes".
const Json& EventList(const Json& doc, const std::string& source,
                      std::optional<std::uint64_t>& seed, std::vector<FrameTimeRun>& frameTimes) {
    // A bare list has no place for a seed or frame times, so both outputs stay as the caller set
    // them. The returned reference points into doc, which must outlive its use.
    if (doc.is_array()) return doc;
    const char* shape = ": expected a list of events or {\"seed\": N, \"events\": [...]}";
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        throw LoadError(source + shape);
    }
    for (const auto& [field, value] : doc.items()) {
        if (field == "events") continue;
        if (field == "frameTimes") {
            frameTimes = ReadFrameTimes(value, source);
            continue;
        }
        if (field != "seed") {
            std::string message = source;
            message += ": unknown field '" + ShortQuote(field) + "'";
            throw LoadError(message);
        }
        // The first test lets through seeds too large for a signed number. The second covers whole
        // numbers stored as signed, as a document built in memory may hold them.
        if (!value.is_number_unsigned() &&
            !(value.is_number_integer() && value.get<long long>() >= 0)) {
            throw LoadError(source + ": 'seed' takes a whole number of 0 or more");
        }
        seed = value.get<std::uint64_t>();
    }
    // The check at the top has made sure the field exists, which reading a constant JSON object by
    // key requires.
    return doc["events"];
}

}  // namespace

InputScript InputScript::Parse(const Json& doc, const std::string& source) {
    InputScript script;
    const Json& list = EventList(doc, source, script.seed_, script.frameTimes_);
    long long timed = 0;
    // Running totals, so that FrameTime can search them: runs of 3 and 2 frames give 3 and 5. They
    // must stay parallel to frameTimes_, because an index found in one is used in the other.
    for (const FrameTimeRun& run : script.frameTimes_) script.starts_.push_back(timed += run.count);
    script.events_.reserve(list.size());
    // Events are parsed before sorting, so the index in a message is the entry's place in the
    // file, counted from 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            script.events_.push_back(ParseEvent(list[i]));
        } catch (const EventError& e) {
            throw LoadError(source + ": event " + std::to_string(i) + ": " + e.what);
        }
    }
    // BeforeFrame stops at the first event of a later frame, so the list must be in frame order. A
    // stable sort keeps file order within a frame, where a press and its release may depend on it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

Json InputScript::ToJson(const std::vector<ScriptEvent>& events, std::optional<std::uint64_t> seed,
                         const std::vector<FrameTimeRun>& frameTimes) {
    Json list = Json::array();
    for (const ScriptEvent& e : events) list.push_back(EventToJson(e));
    // Without a seed or frame times the bare list is enough, and EventList accepts either form.
    if (!seed && frameTimes.empty()) return list;
    Json doc{{"events", std::move(list)}};
    if (seed) doc["seed"] = *seed;
    if (!frameTimes.empty()) {
        Json runs = Json::array();
        for (const FrameTimeRun& run : frameTimes) {
            runs.push_back(Json::array({run.count, ShortestNumber(run.seconds)}));
        }
        doc["frameTimes"] = std::move(runs);
    }
    return doc;
}

// Finds the first running total above the frame. With totals 3 and 5, frame 2 falls in the first
// run, frame 3 in the second, and frame 5 is past the end and gives otherwise. A negative frame
// would land in the first run, hence its own test.
float InputScript::FrameTime(long long frame, float otherwise) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), frame);
    if (frame < 0 || it == starts_.end()) return otherwise;
    return frameTimes_[static_cast<std::size_t>(it - starts_.begin())].seconds;
}

// Tested first so that a wrong path, or one naming a directory, gets a message about the script.
InputScript InputScript::Load(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        throw LoadError(file.string() + ": no such input script");
    }
    return Parse(ReadJsonFile(file), file.string());
}

// Without an active scene there are no widgets to act on, so the cursor stays put and events wait
// for the first frame that has one.
void InputScript::BeforeFrame(Runtime& runtime) {
    Scene* scene = runtime.ActiveScene();
    if (!scene) return;
    WidgetSystem& widgets = scene->System<WidgetSystem>();
    // Script frames count from 0, so a frame count of 1 matches events of frame 0.
    long long frame = runtime.GetTime().FrameCount() - 1;
    // Comparing with <= and not == lets events catch up after frames without a scene: one due at
    // frame 5 still applies if the scene first appears at frame 8.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptEvent& e = events_[next_];
        switch (e.kind) {
            case Kind::Press:
                widgets.PressWidget(e.name, e.byFinger);
                break;
            case Kind::Release:
                widgets.ReleaseWidget(e.name, e.byFinger);
                break;
            case Kind::Tap:
                widgets.TapWidget(e.name, e.byFinger);
                break;
            case Kind::Cancel:
                widgets.CancelWidget(e.name, e.byFinger);
                break;
            case Kind::Move:
                // Only remembered here and handed to the widgets after the loop, so of several
                // moves in one frame the last one counts.
                sticks_[kMoveJoystick] = e.value;
                break;
            case Kind::Aim:
                sticks_[kAimJoystick] = e.value;
                break;
            case Kind::Key:
                runtime.Input().SetKey(e.key, true);
                runtime.Input().SetKey(e.key, false);
                break;
            case Kind::KeyDown:
                runtime.Input().SetKey(e.key, true);
                break;
            case Kind::KeyUp:
                runtime.Input().SetKey(e.key, false);
                break;
            case Kind::Pad:
                pad_ = e.pad;
                break;
            case Kind::Pointer: {
                InputState& input = runtime.Input();
                const Vec2 screen = input.ScreenSize();
                // The script gives parts of the screen, so [0.9, 0.2] on a 1000 by 500 screen
                // becomes (900, 100), and a replay fits another window size. A lift carries no
                // position and uses the pointer's current one, as its default would jump to (0,
                // 0).
                const Vec2 at = e.held ? Vec2{e.value.x * screen.x, e.value.y * screen.y}
                                       : input.PointerPosition();
                input.SetReplayedPointer(e.held, at);
                break;
            }
            case Kind::Focus:
                // The service may not be provided; the event then has no effect but still counts
                // as applied.
                if (auto* focus = runtime.Service<WindowFocus>()) focus->SetFocused(e.held);
                break;
        }
    }
    // Every frame, so that a new scene's joysticks get the values too, and the pad's state
    // stands over what a window's platform reads.
    for (const auto& [name, value] : sticks_) widgets.SetJoystickValue(name, value);
    // Empty until the first pad event, so a script without any leaves the real controller alone. A
    // null in the script is different: it stores a disconnected state, which overrides the real
    // one.
    if (pad_) runtime.Input().Gamepad() = *pad_;
}

}  // namespace engine
