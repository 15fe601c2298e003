#pragma once

#include <optional>

#include "engine/core/scene.hpp"

namespace game {

/// What the running level has earned so far: the hero's coins and the khinkali banked in the
/// house (khinkali still carried do not count).
struct LevelEarnings {
    float coin = 0;
    float khinkali = 0;
};

/// The level's earnings as its score and house count them now; nullopt in a scene that has
/// neither (the menu).
std::optional<LevelEarnings> FindLevelEarnings(const engine::Scene& scene);

}  // namespace game
