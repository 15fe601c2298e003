#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/widget_input_listener.hpp"

namespace engine {

/// Writes a run's input down as script events (see InputScript) at the frame each acts, so
/// that replaying them acts the same, without a window: the window's focus as it goes and
/// comes (WindowFocus), keys as they go down and up, the game controller's state whenever it
/// changes, and what
/// reaches the widgets from fingers, the mouse and scripts (buttons by name; the movement and
/// aim joysticks by value, whenever it changes). It writes down the length of every frame
/// too, since a window's frames last as long as the display takes. Add it as the last frame
/// hook, after the platform's and any script's, and provide it as the WidgetInputListener
/// service.
///
/// A finger or the mouse is written as a press of the button it went down on, by name and
/// marked "finger" (so where two active buttons share a name the replay presses the topmost
/// one), and the primary pointer (the mouse, or the first finger) as where it went down, in
/// parts of the screen, and when it lifted: what reads the pointer directly (the fire gate,
/// the keyboard focus, the test click that sets off an explosion) sees it again on replay.
class InputRecorder : public FrameHook, public WidgetInputListener {
  public:
    /// The keys of this frame, as the platform and any script left them, and its length.
    void BeforeFrame(Runtime& runtime) override;
    void OnButton(ButtonAction action, const std::string& name, bool byFinger) override;
    void OnJoysticks(const std::map<std::string, Vec2, std::less<>>& values) override;

    /// What was written down, in the order it acted.
    const std::vector<ScriptEvent>& Events() const { return events_; }
    /// The length of each frame so far (as the engine took it, long frames cut short).
    const std::vector<FrameTimeRun>& FrameTimes() const { return frameTimes_; }

  private:
    void Add(ScriptEvent::Kind kind, std::string name = {}, Key key = Key::Count, Vec2 value = {});

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    long long frame_ = 0;
    std::array<bool, kKeys> held_{};
    bool pointerHeld_ = false;
    bool focused_ = true;
    Vec2 move_;
    Vec2 aim_;
    GamepadState pad_;
    std::vector<ScriptEvent> events_;
    std::vector<FrameTimeRun> frameTimes_;
};

}  // namespace engine
