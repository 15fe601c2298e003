#pragma once

// Transform helpers shared by the physics sources.

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/links.hpp"

namespace engine::detail {

/// The object's world position and rotation, read so that a value the world wrote is read
/// back bit for bit.
inline Pose PoseOf(const SceneObject& object) {
    if (!object.Parent()) return {object.LocalPosition().XY(), object.LocalRotation()};
    return {object.Position().XY(), object.Rotation()};
}

/// The object's own transform relative to its parent.
inline Affine2D LocalTransform(const SceneObject& object) {
    float rad = object.LocalRotation() * kDegToRad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Vec3 scale = object.LocalScale();
    Affine2D local;
    local.a = cs * scale.x;
    local.b = sn * scale.x;
    local.c = -sn * scale.y;
    local.d = cs * scale.y;
    local.offset = object.LocalPosition().XY();
    return local;
}

/// Farthest world coordinate a body may be made or moved to. Box2D asserts on non-finite
/// positions and its tree overflows long before float range; a level spans a few hundred units.
inline constexpr float kMaxWorldCoordinate = 1e7f;

/// Throws LoadError naming the object when `pose` is no place for a body (an object placed
/// at an absurd or overflowing world position by data or code).
void CheckHoldable(const SceneObject& object, const Pose& pose);

inline bool SameTransform(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.offset == y.offset;
}

}  // namespace engine::detail
