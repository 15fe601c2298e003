#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace engine {

class Scene;
class TextLabel;
class Button;

/// The full-screen stand-in for an advertisement: a dark screen over everything with a
/// countdown and a close button that lets the player out once the countdown has run
/// (`Close`). Counts unscaled time, so it runs on while the game is paused.
class AdOverlay : public Component {
  public:
    /// Seconds left on the countdown.
    float secondsLeft = 5;
    /// What the screen says above the countdown.
    std::string caption = "Advertisement";
    /// Called once when the overlay is closed: whether the countdown had run out.
    std::function<void(bool watched)> onClosed;

    static void Describe(Describer<AdOverlay>& d);

    void FrameTick() override;
    /// The close button: ends the advertisement (and removes the overlay).
    void Close();

    /// Builds the overlay as a new top-level object of `scene`.
    static AdOverlay& Open(Scene& scene, std::string caption, float seconds,
                           std::function<void(bool)> onClosed);

  private:
    void Refresh();
    TextLabel* countdown_ = nullptr;
    bool closed_ = false;
};

}  // namespace engine
