#include "progression/level_earnings.hpp"

namespace game {

// The hero's score and the house come with the combat and house work; until they are in
// the tree a level has nothing to pay in, and its gameplay saves keep the totals as they are.
std::optional<LevelEarnings> FindLevelEarnings(const engine::Scene& /*scene*/) {
    return std::nullopt;
}

}  // namespace game
