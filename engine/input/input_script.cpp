#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/load_error.hpp"
#include "engine/data/template.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

struct EventError {
    std::string what;
};

bool InRange(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= 1;
}

Vec2 StickValue(const Json& value, const char* action, bool allowNumber) {
    if (allowNumber && InRange(value)) return {value.get<float>(), 0};
    if (value.is_array() && value.size() == 2 && InRange(value[0]) && InRange(value[1])) {
        return {value[0].get<float>(), value[1].get<float>()};
    }
    throw EventError{std::string("'") + action + "' takes " +
                     (allowNumber ? "a number or [x, y]" : "[x, y]") + " with each in -1..1"};
}

ScriptEvent ParseEvent(const Json& entry) {
    if (!entry.is_object()) throw EventError{"expected an object"};
    ScriptEvent e;
    bool hasFrame = false;
    int actions = 0;
    for (const auto& [field, value] : entry.items()) {
        if (field == "frame") {
            if (!value.is_number_integer() || value.get<long long>() < 0) {
                throw EventError{"'frame' takes a whole number of 0 or more"};
            }
            e.frame = value.get<long long>();
            hasFrame = true;
            continue;
        }
        ++actions;
        if (field == "press" || field == "release" || field == "tap") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                throw EventError{"'" + field + "' takes a button name"};
            }
            e.kind = field == "press"     ? ScriptEvent::Kind::Press
                     : field == "release" ? ScriptEvent::Kind::Release
                                          : ScriptEvent::Kind::Tap;
            e.name = value.get<std::string>();
        } else if (field == "move") {
            e.kind = ScriptEvent::Kind::Move;
            e.value = StickValue(value, "move", true);
        } else if (field == "aim") {
            e.kind = ScriptEvent::Kind::Aim;
            e.value = StickValue(value, "aim", false);
        } else if (field == "key") {
            e.kind = ScriptEvent::Kind::Key;
            e.key = value.is_string() ? KeyFromName(value.get<std::string>()) : Key::Count;
            if (e.key == Key::Count) throw EventError{"unknown key " + value.dump()};
            e.name = value.get<std::string>();
        } else {
            throw EventError{"unknown field '" + field + "'"};
        }
    }
    if (!hasFrame) throw EventError{"missing 'frame'"};
    if (actions != 1) {
        throw EventError{"needs exactly one of press, release, tap, move, aim and key"};
    }
    return e;
}

}  // namespace

InputScript InputScript::Parse(const Json& doc, const std::string& source) {
    if (!doc.is_array()) throw LoadError(source + ": expected a list of events");
    InputScript script;
    script.events_.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            script.events_.push_back(ParseEvent(doc[i]));
        } catch (const EventError& e) {
            throw LoadError(source + ": event " + std::to_string(i) + ": " + e.what);
        }
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        throw LoadError(file.string() + ": no such input script");
    }
    return Parse(ReadJsonFile(file), file.string());
}

void InputScript::BeforeFrame(Runtime& runtime) {
    Scene* scene = runtime.ActiveScene();
    if (!scene) return;
    WidgetSystem& widgets = scene->System<WidgetSystem>();
    long long frame = runtime.GetTime().FrameCount() - 1;
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptEvent& e = events_[next_];
        switch (e.kind) {
            case ScriptEvent::Kind::Press:
                widgets.PressWidget(e.name);
                break;
            case ScriptEvent::Kind::Release:
                widgets.ReleaseWidget(e.name);
                break;
            case ScriptEvent::Kind::Tap:
                widgets.TapWidget(e.name);
                break;
            case ScriptEvent::Kind::Move:
                sticks_[kMoveJoystick] = e.value;
                break;
            case ScriptEvent::Kind::Aim:
                sticks_[kAimJoystick] = e.value;
                break;
            case ScriptEvent::Kind::Key:
                runtime.Input().SetKey(e.key, true);
                runtime.Input().SetKey(e.key, false);
                break;
        }
    }
    // Every frame, so that a new scene's joysticks get the values too.
    for (const auto& [name, value] : sticks_) widgets.SetJoystickValue(name, value);
}

}  // namespace engine
