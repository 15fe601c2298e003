#pragma once

#include <string>
#include <vector>

#include "app/autoplay/controls.hpp"
#include "app/autoplay/world_view.hpp"

namespace app {

/// How the bot goes through the menu: it answers the language question in English, spends
/// its coins in the weapon shop (buys what it can afford, after the two videos the shop offers
/// for coins when they fall short; upgrades from what is left over once the dearest weapon
/// could still be paid for, so upgrades never hold a purchase back), then opens the
/// level after the last one it finished (the first one when none is open), back to the first
/// after the last.
class MenuPilot {
  public:
    static constexpr int kLevels = 4;

    /// `savings`: the coins kept back from upgrades, the price of the dearest weapon.
    explicit MenuPilot(float savings = 0) : savings_(savings) {}

    /// `nextLevel`: the level the bot means to play next, 1..kLevels; lowered here when
    /// that level is still locked.
    Controls Decide(const WorldView& view, int& nextLevel);

    /// A new visit of the menu: the shop is visited again.
    void Reset() { *this = MenuPilot{savings_}; }

  private:
    /// The shop visit as a list of steps, each a button to tap (or a buy-or-upgrade check).
    std::vector<std::string> ShopSteps() const;

    float savings_ = 0;
    double lastTapAt_ = -1;
    bool shopDone_ = false;
    bool shopOpened_ = false;
    std::vector<std::string> steps_;
    std::size_t step_ = 0;
    int tried_ = 0;
    int videos_ = 0;             ///< videos asked for in this visit
    double videoSeenAt_ = -100;  ///< the level whose play button was tapped last
};

}  // namespace app
