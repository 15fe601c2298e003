/*
 * Keeps the bot from going back at once to places it failed to reach, and works out where to stand
 * to enter the house. A forgotten place blocks goals less than one unit from it until its time
 * runs out.
 */
#include "app/autoplay/situation.hpp"

#include <algorithm>

namespace app {
namespace {

constexpr double kForgetMissAfter = 15;  // seconds a goal a climb missed is left alone

}  // namespace

void MissedPlaces::Forget(engine::Vec2 place, double time) {
    // Expired entries are dropped only here, so Reachable has to check the time itself.
    std::erase_if(missed_, [&](const Missed& m) { return time >= m.until; });
    missed_.push_back({place, time + kForgetMissAfter});
}

bool MissedPlaces::Reachable(engine::Vec2 p, double time) const {
    for (const Missed& m : missed_) {
        if (time < m.until && Distance(m.at, p) < 1.f) return false;
    }
    return true;
}

bool MissedPlaces::AnyReachable(const std::vector<engine::Vec2>& places, double time) const {
    return std::any_of(places.begin(), places.end(),
                       [&](engine::Vec2 p) { return Reachable(p, time); });
}

Goal HouseDoor::Enter(const WorldView& view) {
    // This stays set once he is out of the door, until he nears the spot outside.
    if (view.HeroInHouse() && !leaving_) leaving_ = true;
    float outside = view.house.max.x + 1.5f;
    if (leaving_) {
        if (view.hero.x >= outside - 0.2f) leaving_ = false;
        return {{outside, view.house.min.y}, 0.2f};
    }
    return {{view.house.CenterX(), view.house.min.y}, 0.3f};
}

}  // namespace app
