/*
 * Refuses a pose the physics world cannot take, throwing a LoadError that names the object by its
 * path in the scene tree and gives the pose.
 */
#include "engine/physics/detail/pose.hpp"

#include <cstdio>
#include <string>

#include "engine/data/load_error.hpp"

namespace engine::detail {
namespace {

bool Holdable(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate;
}

std::string PathOf(const SceneObject& object) {
    std::string path(object.Name());
    // Walks upwards and puts each name in front, so "arm" under "hero" under "level" becomes
    // "level/hero/arm".
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        path.insert(0, "/");
        path.insert(0, o->Name());
    }
    return path;
}

}  // namespace

void CheckHoldable(const SceneObject& object, const Pose& pose) {
    // Rotation has no bound beyond being finite: 7200 degrees passes.
    if (Holdable(pose.position.x) && Holdable(pose.position.y) && std::isfinite(pose.rotation)) {
        return;
    }
    char where[96];
    std::snprintf(where, sizeof where, "(%g, %g) at %g degrees", pose.position.x, pose.position.y,
                  pose.rotation);
    throw LoadError("object '" + PathOf(object) + "': field 'position': world position " + where +
                    " is beyond what the physics world can hold");
}

}  // namespace engine::detail
