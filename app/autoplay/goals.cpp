#include "app/autoplay/goal_strategies.hpp"

namespace app {
namespace {

// The first of `strategies` that has a goal, asked in turn; none if none has.
template <class... Strategies>
std::optional<Goal> FirstGoal(const Situation& s, Strategies&... strategies) {
    std::optional<Goal> goal;
    (static_cast<bool>(goal = strategies.Choose(s)) || ...);
    return goal;
}

}  // namespace

std::optional<Goal> Goals::Choose(const Situation& s) {
    return FirstGoal(s, endLevel_, outrunHat_, fetchBestWeapon_, bankKhinkali_, heal_,
                     collectPickups_, climbToEnemy_, circleStaleBoss_, standOff_, waitByHouse_);
}

}  // namespace app
