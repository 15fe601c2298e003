#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Scene;
class TextLabel;
class Button;

/// What an overlay says, and the face it is drawn in: the program gives them in its own
/// interface language.
struct AdOverlayWords {
    std::string rewardedCaption = "Rewarded video";
    std::string interstitialCaption = "Advertisement";
    std::string endsIn = "ends in ";  ///< followed by the seconds left
    std::string thanks = "thank you for watching";
    std::string close = "Close";
    FontFace face = FontFace::English;
};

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

    /// Builds the overlay as a new top-level object of `scene`, written in `words`.
    static AdOverlay& Open(Scene& scene, std::string caption, float seconds,
                           std::function<void(bool)> onClosed, AdOverlayWords words = {});

  private:
    void Refresh();
    TextLabel* countdown_ = nullptr;
    AdOverlayWords words_;
    bool closed_ = false;
};

}  // namespace engine
