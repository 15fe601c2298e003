#pragma once

namespace engine {

/// Whether the game's window has the focus, as the platform's service: the platform pauses
/// the game while it is away (see SdlPlatform). An input recorder writes its changes down and
/// a replay makes them again, so that the pause they bring comes at the same frame.
class WindowFocus {
  public:
    virtual ~WindowFocus() = default;
    virtual bool Focused() const = 0;
    /// What the window's events call; a repeated state is ignored.
    virtual void SetFocused(bool focused) = 0;
};

}  // namespace engine
