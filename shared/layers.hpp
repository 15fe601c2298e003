#pragma once

// Game code names layers as the data does ("Ground", "Enemy"), never by number: the numbers
// belong to assets/physics.json.

#include <string_view>

#include "engine/core/scene_object.hpp"

namespace engine {
class Runtime;
}

namespace game {

/// The number of the layer `name` in assets/physics.json; -1 (no object's layer) for a name
/// the file does not list, with a warning naming it.
int LayerNamed(const engine::Runtime& runtime, std::string_view name);

/// Whether `object` lies on the layer `name`.
bool OnLayer(const engine::SceneObject& object, std::string_view name);

}  // namespace game
