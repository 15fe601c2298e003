#pragma once

#include "engine/data/component_registry.hpp"

namespace engine {

/// Registers the engine's own components (bodies, colliders, sprites, widgets, ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
