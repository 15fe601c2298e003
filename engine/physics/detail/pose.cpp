#include "engine/physics/detail/pose.hpp"

#include <string>

#include "engine/data/load_error.hpp"

namespace engine::detail {
namespace {

bool Holdable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate; }

std::string PathOf(const SceneObject& object) {
    std::string path(object.Name());
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        path = std::string(o->Name()) + "/" + path;
    }
    return path;
}

}  // namespace

void CheckHoldable(const SceneObject& object, const Pose& pose) {
    if (Holdable(pose.position.x) && Holdable(pose.position.y) && std::isfinite(pose.rotation)) {
        return;
    }
    throw LoadError("object '" + PathOf(object) + "': field 'position': world position (" +
                    std::to_string(pose.position.x) + ", " + std::to_string(pose.position.y) +
                    ") rotation " + std::to_string(pose.rotation) +
                    " is beyond what the physics world can hold");
}

}  // namespace engine::detail
