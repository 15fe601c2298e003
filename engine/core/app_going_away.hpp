#pragma once

namespace engine {

/// A component that holds something the player must not lose when the program ends without
/// another frame. The platform tells the running scene (Runtime::NotifyAppGoingAway) when the
/// program is sent to the background, when its browser page is hidden or closed, and when the
/// window manager closes it: a phone may end a program in the background unasked, and a
/// closed page runs no more frames. The program may also come back and play on.
class AppGoingAwayHandler {
  public:
    virtual ~AppGoingAwayHandler() = default;
    /// Between frames or before the frame's ticks, once each time the program goes away; the
    /// component is on an active object and enabled.
    virtual void OnAppGoingAway() = 0;
};

}  // namespace engine
