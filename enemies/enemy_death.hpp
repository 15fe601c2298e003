#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/template.hpp"

namespace game {

/// The part of a regular enemy's death that every kind shares: the "Die" state, `coins`
/// copies of `coin` at its position, its first collider turned into a trigger (it falls
/// through nothing but stops blocking) and its box collider switched off. The caller stops
/// its walking and deactivates it later.
void FallDead(engine::SceneObject& enemy, engine::AnimController* anim,
              const engine::Template* coin, int coins);

}  // namespace game
