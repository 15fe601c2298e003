#pragma once

#include "engine/core/scene_system.hpp"

namespace engine {

/// Lists the engine's scene systems in the phases they run in, in their order.
void ListEngineSystems(SystemOrder& order);

}  // namespace engine
