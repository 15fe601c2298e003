#pragma once

// Transform helpers shared by the physics sources.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/links.hpp"

namespace engine::detail {

/// The object's world position and rotation, read so that a value the world wrote is read
/// back bit for bit.
inline Pose PoseOf(const SceneObject& object) {
    if (!object.Parent()) return {object.LocalPosition().XY(), object.LocalRotation()};
    return {object.Position().XY(), object.Rotation()};
}

/// The newest change stamp of the object and its ancestors: the world pose cannot have changed
/// since a look at a clock reading no older than this.
inline std::uint64_t PoseStamp(const SceneObject& object) {
    std::uint64_t newest = 0;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        newest = std::max({newest, o->PlaceStamp(), o->FormStamp()});
    }
    return newest;
}

/// The same for what a collider's layer, frame on its carrier and carrier depend on: the moves
/// of the carrier's object and of its ancestors carry the shape along and do not count, their
/// scales and parents do. Without a carrier every move counts (the collider's own body).
inline std::uint64_t ShapeStamp(const SceneObject& object, const SceneObject* carrier) {
    std::uint64_t newest = 0;
    bool below = true;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == carrier) below = false;
        newest = std::max(newest, o->FormStamp());
        if (below) newest = std::max(newest, o->PlaceStamp());
    }
    return newest;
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
