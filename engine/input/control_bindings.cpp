/*
 * Turns the JSON controls table into a checked ControlBindings value and answers which keys give
 * way to the debug keys. Load reads a file and hands it to Parse, which walks the top-level fields
 * and passes each list entry to ParseBinding. Helpers below Parse report a problem as a
 * BindingError holding only the text, and Parse rethrows it as a LoadError with the source and the
 * entry's index. The first problem ends the read, so a caller gets either a whole table or an
 * exception.
 */
#include "engine/input/control_bindings.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// The error text for 'gamepad' in ParseBinding spells out these same names, so a new row here
// needs a matching change there.
constexpr std::pair<const char*, PadInput> kPadNames[] = {{"a", PadInput::A},
                                                          {"b", PadInput::B},
                                                          {"start", PadInput::Start},
                                                          {"rightTrigger", PadInput::RightTrigger},
                                                          {"leftStick", PadInput::LeftStick},
                                                          {"rightStick", PadInput::RightStick}};

struct BindingError {
    std::string what;
};

// A single string comes back as a list of one, so users of the result handle one shape. With
// allowList set, an array keeps its order, which matters because the first active widget is the
// one used. An empty array is refused like a wrong type.
std::vector<std::string> WidgetNames(const Json& value, bool allowList) {
    std::vector<std::string> names;
    if (value.is_string()) {
        names.push_back(value.get<std::string>());
    } else if (allowList && value.is_array() && !value.empty()) {
        for (const Json& item : value) {
            if (!item.is_string()) throw BindingError{"widget names are strings"};
            names.push_back(item.get<std::string>());
        }
    } else {
        throw BindingError{allowList ? "expected a widget name or a list of names"
                                     : "expected a widget name"};
    }
    for (const std::string& name : names) {
        if (name.empty()) throw BindingError{"a widget name is empty"};
    }
    return names;
}

// The type test comes first because get<double> throws the JSON library's own exception on a
// string or a list. Both ends count: 0 and 1 pass.
bool IsFraction(const Json& v) {
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
}

// Fields are checked one by one in the loop, while rules that span fields wait until after it,
// since they need the source, the action and the value together whatever order the fields come in.
ControlBinding ParseBinding(const Json& entry) {
    if (!entry.is_object()) throw BindingError{"expected an object"};
    ControlBinding b;
    int sources = 0;
    int actions = 0;
    for (const auto& [field, value] : entry.items()) {
        if (field == "key") {
            ++sources;
            b.source = ControlBinding::Source::Key;
            if (!value.is_string()) throw BindingError{"'key' takes a key name"};
            b.key = KeyFromName(value.get<std::string>());
            // Key::Count stands for a name that matched no key, so it must not get into the table
            // as a real key.
            if (b.key == Key::Count) {
                throw BindingError{"unknown key '" + value.get<std::string>() + "'"};
            }
        } else if (field == "gamepad") {
            ++sources;
            b.source = ControlBinding::Source::Pad;
            // A value that is not a string goes straight to the end position, which keeps
            // get<std::string> in the lambda from meeting another type and lets one test below
            // catch both mistakes.
            const auto* found = value.is_string()
                                    ? std::find_if(std::begin(kPadNames), std::end(kPadNames),
                                                   [&value = value](const auto& p) {
                                                       return value.get<std::string>() == p.first;
                                                   })
                                    : std::end(kPadNames);
            if (found == std::end(kPadNames)) {
                throw BindingError{
                    "'gamepad' takes a, b, start, rightTrigger, leftStick or "
                    "rightStick"};
            }
            b.pad = found->second;
        } else if (field == "press" || field == "tap") {
            ++actions;
            b.action =
                field == "press" ? ControlBinding::Action::Press : ControlBinding::Action::Tap;
            b.widgets = WidgetNames(value, true);
        } else if (field == "joystick") {
            ++actions;
            b.action = ControlBinding::Action::Joystick;
            b.widgets = WidgetNames(value, false);
        } else if (field == "value") {
            // The limit holds for each axis on its own, so [1, 1] passes although its length is
            // about 1.41.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                !value[1].is_number() || std::fabs(value[0].get<double>()) > 1 ||
                std::fabs(value[1].get<double>()) > 1) {
                throw BindingError{"'value' takes [x, y] with each in -1..1"};
            }
            b.value = {value[0].get<float>(), value[1].get<float>()};
        } else {
            throw BindingError{"unknown field '" + field + "'"};
        }
    }
    // Counting catches both none and too many: an entry with 'key' and 'gamepad' reaches 2 and is
    // refused, where the later field would otherwise silently replace the earlier one's source.
    if (sources != 1) throw BindingError{"needs exactly one of 'key' and 'gamepad'"};
    if (actions != 1) throw BindingError{"needs exactly one of 'press', 'tap' and 'joystick'"};
    bool stick = b.source == ControlBinding::Source::Pad &&
                 (b.pad == PadInput::LeftStick || b.pad == PadInput::RightStick);
    bool toJoystick = b.action == ControlBinding::Action::Joystick;
    // For a key both sides are false and the test passes. For a pad input they must agree:
    // leftStick with 'press' gives true against false, and button a with 'joystick' gives false
    // against true, so both throw.
    if (stick != (toJoystick && b.source == ControlBinding::Source::Pad)) {
        throw BindingError{stick ? "a stick can only drive a joystick"
                                 : "a gamepad button cannot drive a joystick"};
    }
    bool keyToJoystick = toJoystick && b.source == ControlBinding::Source::Key;
    // The comparison works both ways: a key on a joystick without 'value' is refused, and so is a
    // 'value' on any other binding, where it would have no effect.
    if (keyToJoystick != entry.contains("value")) {
        throw BindingError{keyToJoystick ? "a key driving a joystick needs 'value'"
                                         : "'value' belongs to a key driving a joystick"};
    }
    return b;
}

}  // namespace

// Fields left out keep the defaults of the class, so an empty object gives a table with no
// bindings, a dead zone of 0.2 and a threshold of 0.5.
ControlBindings ControlBindings::Parse(const Json& doc, const std::string& source) {
    auto fail = [&](const std::string& what) { throw LoadError(source + ": " + what); };
    if (!doc.is_object()) fail("expected {\"bindings\": [...]}");
    ControlBindings table;
    for (const auto& [field, value] : doc.items()) {
        if (field == "bindings") {
            if (!value.is_array()) fail("'bindings' takes a list");
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Only BindingError is caught here, to add the index, which counts from 0.
                try {
                    table.bindings.push_back(ParseBinding(value[i]));
                } catch (const BindingError& e) {
                    fail("binding " + std::to_string(i) + ": " + e.what);
                }
            }
        } else if (field == "debugKeys") {
            if (!value.is_array()) fail("'debugKeys' takes a list of key names");
            for (const Json& name : value) {
                // An entry that is not a string becomes Key::Count too, so the next line refuses
                // it along with unknown names.
                Key key = name.is_string() ? KeyFromName(name.get<std::string>()) : Key::Count;
                if (key == Key::Count) fail("'debugKeys': unknown key " + QuoteJson(name));
                table.debugKeys.push_back(key);
            }
        } else if (field == "stickDeadZone") {
            if (!IsFraction(value)) fail("'stickDeadZone' takes a number in 0..1");
            table.stickDeadZone = value.get<float>();
        } else if (field == "triggerThreshold") {
            if (!IsFraction(value)) fail("'triggerThreshold' takes a number in 0..1");
            table.triggerThreshold = value.get<float>();
        } else {
            fail("unknown field '" + field + "'");
        }
    }
    return table;
}

ControlBindings ControlBindings::Load(const std::filesystem::path& file) {
    return Parse(ReadJsonFile(file), file.string());
}

// Tells only whether the key is listed; whether debug keys are on at the moment is for the caller
// to check.
bool ControlBindings::YieldsToDebugKeys(Key key) const {
    return std::find(debugKeys.begin(), debugKeys.end(), key) != debugKeys.end();
}

}  // namespace engine
