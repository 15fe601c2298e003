#include "engine/input/binding_driver.hpp"

#include <map>
#include <string>

#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

bool PadHeld(const GamepadState& pad, PadInput input, float triggerThreshold) {
    if (!pad.connected) return false;
    switch (input) {
        case PadInput::A:
            return pad.a;
        case PadInput::B:
            return pad.b;
        case PadInput::Start:
            return pad.start;
        case PadInput::RightTrigger:
            return pad.rightTrigger >= triggerThreshold;
        case PadInput::LeftStick:
        case PadInput::RightStick:
            return false;
    }
    return false;
}

Vec2 Stick(const GamepadState& pad, PadInput input, float deadZone) {
    if (!pad.connected) return {};
    Vec2 v = input == PadInput::LeftStick ? pad.leftStick : pad.rightStick;
    return v.Length() < deadZone ? Vec2{} : v;
}

}  // namespace

void BindingDriver::Apply(const ControlBindings& table, const InputState& input, bool debugKeys,
                          WidgetSystem& widgets) {
    const GamepadState& pad = input.Gamepad();
    if (first_) {
        previous_ = pad;
        first_ = false;
    }
    std::map<std::string, Vec2, std::less<>> sticks;
    bool padUsed = false;
    for (std::size_t i = 0; i < table.bindings.size(); ++i) {
        const ControlBinding& b = table.bindings[i];
        bool held = false;
        bool down = false;
        bool up = false;
        std::string source;
        if (b.source == ControlBinding::Source::Key) {
            if (debugKeys && table.YieldsToDebugKeys(b.key)) continue;
            // A panel with the focus uses the arrows, Enter and Space (and Escape when it has
            // a cancel button); play does not see them meanwhile, and lets go of what they
            // held when the panel came up.
            if (widgets.Focus().Takes(b.key)) {
                if (b.action == ControlBinding::Action::Press) {
                    widgets.LetGo("key:" + std::to_string(i));
                }
                continue;
            }
            held = input.GetKey(b.key);
            down = input.GetKeyDown(b.key);
            up = input.GetKeyUp(b.key);
            source = "key:" + std::to_string(i);
        } else if (b.action != ControlBinding::Action::Joystick) {
            if (widgets.Focus().Takes(b.pad)) {
                if (b.action == ControlBinding::Action::Press) {
                    widgets.LetGo("pad:" + std::to_string(i));
                }
                continue;
            }
            held = PadHeld(pad, b.pad, table.triggerThreshold);
            bool was = PadHeld(previous_, b.pad, table.triggerThreshold);
            down = held && !was;
            up = !held && was;
            padUsed = padUsed || down;
            source = "pad:" + std::to_string(i);
        }
        switch (b.action) {
            case ControlBinding::Action::Press:
                // A key let go and pressed again within one frame is held at its end; one
                // pressed and let go within the frame is not.
                if (held) {
                    if (up) widgets.LetGo(source);
                    if (down) widgets.HoldButton(source, b.widgets);
                } else {
                    if (down) widgets.HoldButton(source, b.widgets);
                    if (down || up) widgets.LetGo(source);
                }
                break;
            case ControlBinding::Action::Tap:
                if (down) widgets.TapButton(b.widgets);
                break;
            case ControlBinding::Action::Joystick: {
                Vec2 push = b.value;
                if (b.source == ControlBinding::Source::Key) {
                    if (!held) continue;
                } else {
                    push = Stick(pad, b.pad, table.stickDeadZone);
                    if (push == Vec2{}) continue;
                    // Leaving the dead zone is using the pad; a stick merely kept pushed
                    // does not hide the controls again after a touch brought them back.
                    padUsed = padUsed || Stick(previous_, b.pad, table.stickDeadZone) == Vec2{};
                }
                Vec2& total = sticks[b.widgets.front()];
                total += push;
                break;
            }
        }
    }
    previous_ = pad;
    widgets.SetBoundJoystickValues(std::move(sticks));
    if (padUsed) widgets.SetGamepadInUse(true);
}

}  // namespace engine
