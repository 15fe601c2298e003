#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/view_mapping.hpp"

union SDL_Event;

namespace engine {

/// Turns SDL's keyboard, mouse, finger and game-controller events into InputState. Positions
/// are view pixels (origin at the view's bottom left, y up), the units of
/// Camera::screenSize. The mouse is one finger: its left button drives the primary pointer,
/// as does the first finger down; touches list real fingers only.
class SdlInput {
  public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Where the view lies this frame. `outputPerWindow` converts window coordinates (mouse)
    /// to output pixels on HiDPI screens; `outputSize` is the output in pixels (fingers).
    void SetMapping(const ViewRect& view, Vec2 outputPerWindow, Vec2 outputSize);
    /// Starts a frame's events: fingers lifted in the frame they touched down end now.
    void BeginEvents(InputState& input);
    /// Applies one event (through the calls below).
    void Handle(const SDL_Event& event, InputState& input);

    // What the events mean, one call each (window coordinates for the mouse, 0..1 of the
    // window for fingers, as SDL reports them).
    void MouseMoved(Vec2 window, InputState& input);
    void MouseButton(bool down, Vec2 window, InputState& input);
    void FingerDown(std::int64_t finger, Vec2 normalized, InputState& input);
    void FingerMoved(std::int64_t finger, Vec2 normalized, InputState& input);
    void FingerUp(std::int64_t finger, Vec2 normalized, InputState& input);
    /// Copies the first game controller's sticks, trigger and buttons into the input.
    void ReadGamepad(InputState& input);
    /// Rumbles the first game controller, if any, at `strength` (0..1) for `milliseconds`.
    void Rumble(float strength, int milliseconds);
    /// Lets go of every key, the pointer and every finger (the window lost focus).
    void ReleaseAll(InputState& input);

    /// Dead zone of the sticks, as a fraction of full travel.
    static constexpr float kStickDeadZone = 0.2f;

  private:
    Vec2 WindowToView(Vec2 window) const;
    Vec2 NormalizedToView(Vec2 normalized) const;
    void FingerChanged(std::int64_t finger, Vec2 normalized, bool up, InputState& input);
    Touch* FindTouch(int id, InputState& input);

    ViewRect view_;
    Vec2 outputPerWindow_{1, 1};
    Vec2 outputSize_{1280, 720};
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> Touch id
    int nextTouchId_ = 1;
    std::vector<int> endNextFrame_;  // touches that began and lifted in one frame
    std::optional<std::int64_t> primaryFinger_;
    bool mouseHeld_ = false;
    Vec2 pointer_;
    std::vector<void*> controllers_;  // open SDL_GameController handles, opaque to callers
};

}  // namespace engine
