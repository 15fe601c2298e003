/*
 * Translates SDL events into the keys, pointer and touches of an InputState, and polls the first
 * open controller for its gamepad state. Positions go through the mapping last given to
 * SetMapping, so it has to be current before events are handled. BeginEvents belongs ahead of a
 * frame's Handle calls, because it ends the taps that the previous batch left open. Mouse and
 * fingers share one pointer: the finger that claimed it keeps it until lifted, and mouse events
 * meanwhile only update the remembered mouse state.
 */
#include "engine/platform/sdl/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Both ranges rely on Key listing its letters and its digits 1 to 9 in SDL's order without gaps:
// scancode C is A + 2 and becomes Key::A + 2. Zero needs its own case because SDL places it after
// 9. A key with no counterpart yields Key::Count, which Handle passes to SetKey unfiltered.
Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_F2:
            return Key::F2;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return Key::Count;
    }
}

// SDL's axis range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f,
                      1.0f);
}

// A radial dead zone, rescaled so that just past it reads as just above 0.
Vec2 Stick(float x, float y) {
    Vec2 v{x, y};
    float length = v.Length();
    // This return also keeps a centred stick, length 0, from reaching the division below.
    if (length <= SdlInput::kStickDeadZone) return {};
    // With a dead zone of 0.2, for instance, a length of 0.6 becomes 0.4 / 0.8 = 0.5. The cap
    // matters in the corners, where (1, 1) has length 1.41.
    float scaled =
        std::min((length - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), 1.0f);
    return v * (scaled / length);
}

SDL_GameController* AsPad(void* handle) {
    return static_cast<SDL_GameController*>(handle);
}

}  // namespace

// The controllers opened in Handle are owned here, so this has to run while SDL's controller
// support is still up.
SdlInput::~SdlInput() {
    for (void* handle : controllers_) SDL_GameControllerClose(AsPad(handle));
}

void SdlInput::SetMapping(const ViewRect& view, Vec2 outputPerWindow, Vec2 outputSize) {
    view_ = view;
    outputPerWindow_ = outputPerWindow;
    outputSize_ = outputSize;
}

Vec2 SdlInput::WindowToView(Vec2 window) const {
    return OutputToView({window.x * outputPerWindow_.x, window.y * outputPerWindow_.y}, view_);
}

// SDL reports fingers as fractions of the window, so they scale by the output size, while mouse
// positions scale by the output-per-window ratio.
Vec2 SdlInput::NormalizedToView(Vec2 normalized) const {
    return OutputToView({normalized.x * outputSize_.x, normalized.y * outputSize_.y}, view_);
}

Touch* SdlInput::FindTouch(int id, InputState& input) {
    for (Touch& t : input.Touches()) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void SdlInput::BeginEvents(InputState& input) {
    // These touches began and lifted within one batch of events. A touch that is no longer in the
    // input is skipped.
    for (int id : endNextFrame_) {
        if (Touch* t = FindTouch(id, input)) t->phase = TouchPhase::Ended;
    }
    endNextFrame_.clear();
}

void SdlInput::Handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key keeps sending key-downs; only the real press and release count.
            if (event.key.repeat) break;
            input.SetKey(KeyFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers speak for themselves
            MouseMoved({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                       input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            MouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                        input);
            break;
        case SDL_FINGERDOWN:
            FingerDown(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}, input);
            break;
        case SDL_FINGERMOTION:
            FingerMoved(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}, input);
            break;
        case SDL_FINGERUP:
            FingerUp(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, which is why the removal below asks each joystick for its id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.push_back(pad);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](void* handle) {
                SDL_GameController* pad = AsPad(handle);
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad);
                if (stick && SDL_JoystickInstanceID(stick) != event.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            break;
        default:
            break;
    }
}

void SdlInput::MouseMoved(Vec2 window, InputState& input) {
    pointer_ = WindowToView(window);
    if (!primaryFinger_) input.SetPointer(mouseHeld_, pointer_);
}

void SdlInput::MouseButton(bool down, Vec2 window, InputState& input) {
    // Recorded even while a finger owns the pointer, since FingerDown checks it: a finger landing
    // during a mouse drag becomes a touch but does not take the pointer.
    mouseHeld_ = down;
    pointer_ = WindowToView(window);
    if (!primaryFinger_) input.SetPointer(mouseHeld_, pointer_);
}

void SdlInput::FingerDown(std::int64_t finger, Vec2 normalized, InputState& input) {
    if (fingers_.contains(finger)) FingerUp(finger, normalized, input);  // a lost lift
    const Vec2 at = NormalizedToView(normalized);
    const int id = nextTouchId_++;
    if (nextTouchId_ <= 0) nextTouchId_ = 1;
    fingers_[finger] = id;
    input.Touches().push_back({id, at, TouchPhase::Began});
    // Only a new press can claim the pointer. When the primary finger lifts while a second stays
    // down, the second does not inherit it.
    if (!primaryFinger_ && !mouseHeld_) {
        primaryFinger_ = finger;
        input.SetPointer(true, at);
    }
}

void SdlInput::FingerMoved(std::int64_t finger, Vec2 normalized, InputState& input) {
    FingerChanged(finger, normalized, false, input);
}

void SdlInput::FingerUp(std::int64_t finger, Vec2 normalized, InputState& input) {
    FingerChanged(finger, normalized, true, input);
}

void SdlInput::FingerChanged(std::int64_t finger, Vec2 normalized, bool up, InputState& input) {
    auto it = fingers_.find(finger);
    // A finger forgotten by ReleaseAll may still send moves and a lift; they end here until it is
    // pressed again.
    if (it == fingers_.end()) return;
    const Vec2 at = NormalizedToView(normalized);
    if (Touch* touch = FindTouch(it->second, input)) {
        touch->position = at;
        // Ending the touch now would overwrite Began before a frame could see it. The list holds
        // the touch id because the finger's entry is erased below.
        if (up && touch->phase == TouchPhase::Began) {
            endNextFrame_.push_back(touch->id);  // a tap: seen as begun this frame
        } else if (up) {
            touch->phase = TouchPhase::Ended;
        } else if (touch->phase != TouchPhase::Began) {
            // A touch that moves in the frame it began stays Began and only takes the new
            // position.
            touch->phase = TouchPhase::Moved;
        }
    }
    if (primaryFinger_ == finger) {
        input.SetPointer(!up, at);
        if (up) primaryFinger_.reset();
    }
    // Erased last, as `it` supplies the touch id above.
    if (up) fingers_.erase(it);
}

void SdlInput::ReadGamepad(InputState& input) {
    GamepadState& state = input.Gamepad();
    SDL_GameController* pad = controllers_.empty() ? nullptr : AsPad(controllers_.front());
    if (!pad || !SDL_GameControllerGetAttached(pad)) {
        // Resetting the whole state keeps a stick or button from staying held after the controller
        // is unplugged.
        state = GamepadState{};
        return;
    }
    state.connected = true;
    // SDL's stick y grows downward; negating it makes up positive.
    state.leftStick =
        Stick(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    state.rightStick =
        Stick(Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    state.rightTrigger = std::max(Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
    state.a = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
    state.b = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) != 0;
    state.start = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START) != 0;
    state.dpadUp = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    state.dpadDown = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    state.dpadLeft = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    state.dpadRight = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
}

void SdlInput::Rumble(float strength, int milliseconds) {
    SDL_GameController* pad = controllers_.empty() ? nullptr : AsPad(controllers_.front());
    // A negative duration would turn into a huge unsigned one in the cast below.
    if (!pad || milliseconds <= 0) return;
    constexpr float kFullMotor = 0xFFFF;
    // Clamping first keeps the product within 16 bits: strength 0.5 gives 32767, and 3.0 gives
    // 65535 like 1.0.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * kFullMotor);
    // A controller without motors says so; that is no fault of the game's.
    SDL_GameControllerRumble(pad, motor, motor, static_cast<Uint32>(milliseconds));
}

// Drops everything held without waiting for release events. Touches end at once, even those that
// just began, so the list of postponed ends can be cleared too.
void SdlInput::ReleaseAll(InputState& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
    mouseHeld_ = false;
    primaryFinger_.reset();
    input.SetPointer(false, pointer_);
    for (Touch& t : input.Touches()) t.phase = TouchPhase::Ended;
    fingers_.clear();
    endNextFrame_.clear();
}

}  // namespace engine
