// The engine's component types as data files name them, one line each.
#include "engine/data/engine_components.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace engine
