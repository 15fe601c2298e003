/*
 * Finds what changed in a run's input by comparing each frame with the state remembered from the
 * one before, and appends a script event for each change. BeforeFrame covers focus, keys, pointer
 * and controller, while OnButton and OnJoysticks take what reaches the widgets. All of them go
 * through Add, which stamps the frame number BeforeFrame stored last, so BeforeFrame has to run
 * before a frame's widget calls.
 */
#include "engine/input/input_recorder.hpp"

#include <algorithm>

#include "engine/input/window_focus.hpp"

namespace engine {

// Does not set held, pad or byFinger: callers that need them fill them in on events_.back() right
// afterwards.
void InputRecorder::Add(ScriptEvent::Kind kind, std::string name, Key key, Vec2 value) {
    ScriptEvent& e = events_.emplace_back();
    e.frame = frame_;
    e.kind = kind;
    e.name = std::move(name);
    e.key = key;
    e.value = value;
}

void InputRecorder::BeforeFrame(Runtime& runtime) {
    using Kind = ScriptEvent::Kind;
    // Counts from 0 by the same formula as InputScript::BeforeFrame, so an event is replayed on
    // the frame it was recorded.
    frame_ = runtime.GetTime().FrameCount() - 1;
    const float seconds = runtime.GetTime().UnscaledDeltaTime();
    // Equal neighbours share one entry: lengths 0.016, 0.016, 0.02 become {2, 0.016} and {1,
    // 0.02}. The first frame opens a run because the list is empty.
    if (frameTimes_.empty() || frameTimes_.back().seconds != seconds) {
        frameTimes_.push_back({0, seconds});
    }
    ++frameTimes_.back().count;
    // First: the platform's focus change this frame let go of keys and fingers already.
    if (const auto* focus = runtime.Service<WindowFocus>(); focus && focus->Focused() != focused_) {
        focused_ = focus->Focused();
        Add(Kind::Focus);
        events_.back().held = focused_;
    }
    const InputState& input = runtime.Input();
    for (std::size_t i = 0; i < kKeys; ++i) {
        const auto key = static_cast<Key>(i);
        const bool held = input.GetKey(key);
        const bool down = input.GetKeyDown(key);
        const bool up = input.GetKeyUp(key);
        const std::string name(KeyName(key));
        // The flags of one frame do not say how often a key went down and up, only whether:
        // these events give the replayed frame the same three flags.
        if (up && held_[i]) Add(Kind::KeyUp, name, key);
        // Down and already up again is a whole key stroke. If the key was held before, the KeyUp
        // above comes first, so up-down-up is written as KeyUp, Key.
        if (down && !held) {
            Add(Kind::Key, name, key);
        } else if (down) {
            // Down, up, down within one frame: the Key event supplies the release that a lone
            // KeyDown would lose.
            if (up && !held_[i]) Add(Kind::Key, name, key);
            Add(Kind::KeyDown, name, key);
        }
        held_[i] = held;
    }
    // The pointer the same way as a key, down at its place in parts of the screen.
    const Vec2 screen = input.ScreenSize();
    const Vec2 at = input.PointerPosition();
    // A screen without size gives 0 instead of a division by zero, and the clamp keeps a pointer
    // outside the window within the 0..1 that InputScript accepts.
    const Vec2 part{screen.x > 0 ? std::clamp(at.x / screen.x, 0.0f, 1.0f) : 0,
                    screen.y > 0 ? std::clamp(at.y / screen.y, 0.0f, 1.0f) : 0};
    auto pointer = [this, part](bool held) {
        Add(Kind::Pointer, {}, Key::Count, held ? part : Vec2{});
        events_.back().held = held;
    };
    const bool held = input.MouseHeld();
    if (input.MouseUp() && pointerHeld_) pointer(false);
    if (input.MouseDown() && !held) {
        pointer(true);
        pointer(false);
    } else if (input.MouseDown()) {
        if (input.MouseUp() && !pointerHeld_) {
            pointer(true);
            pointer(false);
        }
        pointer(true);
    }
    pointerHeld_ = held;
    if (input.Gamepad() != pad_) {
        pad_ = input.Gamepad();
        Add(Kind::Pad);
        events_.back().pad = pad_;
    }
}

void InputRecorder::OnButton(ButtonAction action, const std::string& name, bool byFinger) {
    using Kind = ScriptEvent::Kind;
    const std::size_t before = events_.size();
    switch (action) {
        case ButtonAction::Press:
            Add(Kind::Press, name);
            break;
        case ButtonAction::Release:
            Add(Kind::Release, name);
            break;
        case ButtonAction::Tap:
            Add(Kind::Tap, name);
            break;
        case ButtonAction::Cancel:
            Add(Kind::Cancel, name);
            break;
    }
    // An action outside the cases adds nothing, and then the mark must not land on an older event.
    if (events_.size() > before) events_.back().byFinger = byFinger;
}

void InputRecorder::OnJoysticks(const std::map<std::string, Vec2, std::less<>>& values) {
    // A joystick missing from the map reads as zero, so one that disappears while pushed is
    // written as returning to rest.
    auto valueOf = [&values](const char* name) {
        auto it = values.find(name);
        return it == values.end() ? Vec2{} : it->second;
    };
    if (Vec2 move = valueOf(InputScript::kMoveJoystick); move != move_) {
        move_ = move;
        Add(ScriptEvent::Kind::Move, {}, Key::Count, move);
    }
    if (Vec2 aim = valueOf(InputScript::kAimJoystick); aim != aim_) {
        aim_ = aim;
        Add(ScriptEvent::Kind::Aim, {}, Key::Count, aim);
    }
}

}  // namespace engine
