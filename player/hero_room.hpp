#pragma once

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/layer_mask.hpp"

namespace game {

/// Whether the hero's body, put down with his feet at `feet`, would lie clear of every solid
/// collider on `solid`: a place he can be set at (a revive) without being caught inside a
/// platform, where the solver holds him wedged for good. His shape is read from his box or
/// capsule collider; a hero with neither fits anywhere.
bool HeroFitsAt(const engine::SceneObject& hero, engine::Vec2 feet, engine::LayerMask solid);

}  // namespace game
