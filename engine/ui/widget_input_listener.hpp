#pragma once

#include <map>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

/// Hears what reaches a scene's buttons and joysticks from fingers, the mouse and scripts, in
/// the order it acts: an input recorder writes it down as script events, so that a replay acts
/// the same without a window. Provided as a runtime service; each scene's WidgetSystem tells
/// it during RouteInput. Keyboard and gamepad bindings are not told: their keys and pads are
/// input of their own, which the bindings turn into the same presses again on replay.
class WidgetInputListener {
  public:
    enum class ButtonAction { Press, Release, Tap, Cancel };

    virtual ~WidgetInputListener() = default;
    /// A scripted press, release, tap or cancel by name (whether or not a button took it), or
    /// a finger or the mouse going down on a button (Press) and lifting from it over the
    /// button (Release, a click) or away from it (Cancel): then `byFinger`, and so too for a
    /// scripted one that replays a finger's.
    virtual void OnButton(ButtonAction action, const std::string& name, bool byFinger) = 0;
    /// Once a frame, after the joysticks were pushed: the value fingers and scripts give each
    /// joystick, by object name (a joystick neither holds is left out; the bindings' values
    /// are not part of it).
    virtual void OnJoysticks(const std::map<std::string, Vec2, std::less<>>& values) = 0;
};

}  // namespace engine
