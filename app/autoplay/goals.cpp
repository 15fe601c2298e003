#include "app/autoplay/goal_strategies.hpp"

namespace app {
namespace {

// The goal of the first strategy that has one, asked in turn; none if none has.
template <class First, class... Rest>
std::optional<Goal> FirstGoal(const Situation& s, First& first, Rest&... rest) {
    if (std::optional<Goal> goal = first.Choose(s)) return goal;
    if constexpr (sizeof...(rest) > 0) {
        return FirstGoal(s, rest...);
    } else {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Goal> Goals::Choose(const Situation& s) {
    return FirstGoal(s, endLevel_, outrunHat_, fetchBestWeapon_, bankKhinkali_, heal_,
                     collectPickups_, climbToEnemy_, circleStaleBoss_, standOff_, waitByHouse_);
}

}  // namespace app
