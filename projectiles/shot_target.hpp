#pragma once

#include "engine/core/scene_object.hpp"

namespace game {

class Victim;

/// What one of the hero's shots (a bullet, a rocket's or a round's explosion) does to an
/// object it touches. Bullets and explosions both ask here, so that whatever one of them may
/// hurt the other may too.
struct ShotTarget {
    bool hit = false;          ///< on the enemy or boss layer: a number shows, a push may follow
    bool boss = false;         ///< tagged "BOSS": hit through its armour unless from behind
    Victim* victim = nullptr;  ///< the health the shot lowers; null: it lowers none
};

/// Objects on the enemy and boss layers are hit; their health, if they carry one behind the
/// Victim door (a regular enemy's TestHealth, a boss's BOSSHealth), is lowered.
ShotTarget ShotTargetOf(engine::SceneObject& target);

}  // namespace game
