#pragma once

#include "engine/core/scene_object.hpp"
#include "shared/layers.hpp"

namespace game {

/// Whether the hero's bullets, rockets and explosions act on `target`: enemies and bosses.
inline bool IsEnemyOrBoss(const engine::SceneObject& target) {
    return OnLayer(target, "Enemy") || OnLayer(target, "Boss");
}

}  // namespace game
