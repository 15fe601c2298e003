// The engine's component types as data files name them, one line each.
#include "engine/data/engine_components.hpp"

#include "engine/anim/anim_controller.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/follow_camera.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<AnimController>("AnimController");
    registry.Add<FollowCamera>("FollowCamera");
}

}  // namespace engine
