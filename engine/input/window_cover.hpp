#pragma once

namespace engine {

/// Whether the platform hides the game behind something of its own, as the platform's
/// service: in the browser, the page's notice to turn a phone held upright sideways. A
/// covered game is paused at once (time stands, sound stops, fingers are let go) and plays on
/// as it was once uncovered: the player turned the phone and turns it back, so no pause menu
/// is asked for. See SdlPlatform.
class WindowCover {
  public:
    virtual ~WindowCover() = default;
    virtual bool Covered() const = 0;
    /// What the page calls when its cover shows or goes; a repeated state is ignored.
    virtual void SetCovered(bool covered) = 0;
};

}  // namespace engine
