#pragma once

#include "engine/data/component_registry.hpp"

namespace app {

/// Registers every component class of the engine and of the game under the name its data
/// files use. Safe to call more than once.
void RegisterAllComponents(
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

}  // namespace app
