// How the level pilot answers the level's panels: the tutorial, the die panel and its
// revive through a video, the "no video" notices, the pause menu, the inventory and the
// level-complete panel.
#include "app/autoplay/level_pilot.hpp"

namespace app {
namespace {

constexpr double kTapPause = 0.3;  // seconds between two taps: each panel answers first

}  // namespace

// The panels, in the order they can stack up. One tap at a time, with a pause between taps.
bool LevelPilot::AnswerPanels(const WorldView& view, Controls& out) {
    if (view.Panel("ReminderPanel")) levelWon_ = true;
    auto tap = [&](std::string_view suffix) {
        const std::string* path = view.FindButton(suffix);
        if (!path) return false;
        if (view.time - lastTapAt_ >= kTapPause) {
            out.taps.push_back(*path);
            lastTapAt_ = view.time;
        }
        return true;
    };
    if (!view.adCountdown.empty()) {
        // A video closed before its countdown ends pays nothing: wait for the thanks.
        if (view.adCountdown.rfind("ends in", 0) != 0) tap("AdScreen/AdCloseButton");
        return true;
    }
    if (tap("TutorialCloseButton")) return true;
    if (view.HasButton("AdsLimitPanelCloseButton") || view.HasButton("NoAdPanelCloseButton")) {
        noMoreRevives_ = true;
        return tap("AdsLimitPanelCloseButton") || tap("NoAdPanelCloseButton");
    }
    if (view.HasButton("LevelCompletePanel/Box/CompleteMainMenuButton")) {
        finished_ = true;
        return tap("CompleteMainMenuButton");
    }
    if (view.Panel("AdPanel")) {
        return noMoreRevives_ ? tap("AdPanel/Box/AdCloseButton") : tap("WatchAdButton");
    }
    // The die panel; its Revive is gone once the visit's videos are spent.
    if (view.HasButton("TryAgainButton")) {
        if (view.HasButton("ReviveButton") && !noMoreRevives_ && revivesAsked_ < kRevivesPerVisit) {
            if (view.time - lastTapAt_ >= kTapPause) ++revivesAsked_;
            return tap("ReviveButton");
        }
        // A bot that plays the game from the menu goes there to spend what it earned (the
        // shop may sell it a better weapon) and comes back; one sent into a level tries it
        // again.
        if (backToMenuAfterDeath_ && tap("DieMainMenuButton")) {
            diedOut_ = true;
            return true;
        }
        bool tapped = tap("TryAgainButton");
        if (tapped && !out.taps.empty()) {
            double at = lastTapAt_;
            Reset();
            lastTapAt_ = at;
        }
        return tapped;
    }
    if (tap("ResumeButton")) return true;
    if (inventory_.Decide(view, out)) return true;
    if (view.Panel("InventoryPanel")) return tap("InventoryPanel/Box/CloseButton");
    return false;
}

}  // namespace app
