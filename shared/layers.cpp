/*
 * Resolves layer names through the runtime's table. OnLayer repeats the lookup at each call, so an
 * unknown name reaches the warning each time and yields -1, which matches no object.
 */
#include "shared/layers.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {

int LayerNamed(const engine::Runtime& runtime, std::string_view name) {
    const auto& layers = runtime.Layers();
    auto it = layers.find(name);
    if (it != layers.end()) return it->second;
    engine::Warn("No layer named '" + std::string(name) + "' in physics.json");
    return -1;
}

bool OnLayer(const engine::SceneObject& object, std::string_view name) {
    return object.Layer() == LayerNamed(object.GetScene().GetRuntime(), name);
}

}  // namespace game
