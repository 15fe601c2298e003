/*
 * Sorts a touched object by layer first, so a BOSS tag or a Victim on another layer counts for
 * nothing.
 */
#include "projectiles/shot_target.hpp"

#include "shared/layers.hpp"
#include "shared/victim.hpp"

namespace game {

ShotTarget ShotTargetOf(engine::SceneObject& target) {
    if (!OnLayer(target, "Enemy") && !OnLayer(target, "Boss")) return {};
    return {true, target.CompareTag("BOSS"), target.GetComponent<Victim>()};
}

}  // namespace game
