#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// The keys the game and its test aids use.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Enter,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F11,
    Count
};

/// The key with this name ("A", "Space", "LeftShift", "Escape", "F3", ...); Key::Count if none.
Key KeyFromName(std::string_view name);
/// The name KeyFromName reads as `key` (empty for Key::Count).
std::string_view KeyName(Key key);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

/// One finger on the screen this frame.
struct Touch {
    int id = 0;     ///< stable while the finger stays down
    Vec2 position;  ///< screen pixels, origin at the bottom left, y up
    TouchPhase phase = TouchPhase::Began;
};

/// A game controller's state this frame.
struct GamepadState {
    bool connected = false;
    Vec2 leftStick;          ///< -1..1 each axis, y up
    Vec2 rightStick;         ///< -1..1 each axis, y up
    float rightTrigger = 0;  ///< 0..1
    bool a = false, b = false, start = false;
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;

    bool operator==(const GamepadState&) const = default;
};

/// What the player did this frame. The platform layer fills it at the start of each frame;
/// tests and input scripts fill it directly.
class InputState {
  public:
    /// Starts a new frame: "down"/"up this frame" flags and ended touches are cleared.
    void BeginFrame();

    void SetKey(Key key, bool held);
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    /// The primary pointer: the mouse's left button or the first finger.
    void SetPointer(bool held, Vec2 screenPosition);
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerUp() const { return pointerUp_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    /// Holds (or lets go of) the primary pointer without moving it: a scripted or keyboard
    /// press on an on-screen button counts as a finger held there. Holds nest.
    void AddVirtualHold(int delta);
    /// The pointer as the platform reports it (the mouse's left button, or the first finger),
    /// without the virtual holds: the widgets treat the mouse as one more finger and must not
    /// take their own holds for clicks.
    bool MouseHeld() const { return mouseHeld_; }
    bool MouseDown() const { return mouseDown_; }
    bool MouseUp() const { return mouseUp_; }
    /// The primary pointer as a replayed record gives it (position in screen pixels). It reads
    /// like the platform's pointer above, but the widgets leave it alone from then on: the
    /// buttons it went down on are replayed by name.
    void SetReplayedPointer(bool held, Vec2 screenPosition);
    bool PointerReplayed() const { return pointerReplayed_; }

    /// Size of the area pointer and touch positions are measured in, pixels (the platform
    /// reports its view, 4:3 to 21:9). The canvas is as wide as its shape (CanvasSizeFor);
    /// headless: the --size picture, 1280 x 720 by default.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 ScreenSize() const { return screenSize_; }

    std::vector<Touch>& Touches() { return touches_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    GamepadState& Gamepad() { return gamepad_; }
    const GamepadState& Gamepad() const { return gamepad_; }

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    int virtualHolds_ = 0;
    bool pointerReplayed_ = false;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 pointerPosition_;
    Vec2 screenSize_{1280, 720};
    std::vector<Touch> touches_;
    GamepadState gamepad_;
    void UpdatePointerHeld();
};

}  // namespace engine
