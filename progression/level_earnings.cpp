#include "progression/level_earnings.hpp"

#include "player/player_score.hpp"

namespace game {

// The score keeps the coins and, mirrored from the house at each delivery, the khinkali
// banked there (the ones still carried do not count).
std::optional<LevelEarnings> FindLevelEarnings(const engine::Scene& scene) {
    const auto* score = scene.FindComponent<PlayerScore>();
    if (!score) return std::nullopt;
    return LevelEarnings{score->coin, score->khinkaliCounter};
}

}  // namespace game
