#pragma once

// What the physics world keeps per body and per collider. Only the physics sources see it.

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/shape_piece.hpp"

namespace engine {
class Body2D;
class Collider2D;
}  // namespace engine

namespace engine::detail {

class WorldCore;

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

/// An object pose as last seen by the world: a difference means code moved the object.
struct Pose {
    Vec2 position;
    float rotation = 0;  // degrees
    friend bool operator==(const Pose&, const Pose&) = default;
};

// The fields that the step loops (and, for colliders, the queries) read for every body or
// collider come first, so that they share a cache line.

struct BodyLink {
    SceneObject* object = nullptr;  // the owner's object, kept close for the step loops
    b2Body* body = nullptr;
    std::uint64_t seen = 0;  // the scene's change clock when `synced` was last checked
    Pose synced;             // the object's pose when body and object last agreed
    b2Vec2 written{0, 0};    // body position at the last write-back or teleport
    float writtenAngle = 0;  // radians
    bool enabled = false;    // the b2Body's enabled flag
    bool spawned = false;    // part of a spawned copy (`spawnedRoot` was set)
    bool queued = false;     // waiting in the world's list of bodies to settle
    bool typeChanged = false;
    bool gone = false;  // its component is being destroyed: never make it again
    WorldCore* world = nullptr;
    Body2D* owner = nullptr;
    std::size_t index = kNoIndex;            // in WorldCore::bodies_
    std::size_t continuousIndex = kNoIndex;  // in WorldCore::continuous_, when marked
    std::vector<Collider2D*> colliders;
    Ref<SceneObject> spawnedRoot;  // the spawned copy this body belongs to, if any
};

struct ColliderLink {
    Collider2D* owner = nullptr;    // fixtures point here through their user data
    SceneObject* object = nullptr;  // the owner's object
    Body2D* body = nullptr;         // the carrying Body2D, or null with an own static body
    const SceneObject* bodyObject = nullptr;  // the carrier's object, kept with `body`
    std::uint64_t seen = 0;  // the scene's change clock when layer, frame, carrier and own
                             // pose were last checked
    int layer = 0;           // layer the fixtures were filtered with
    int listedLayer = -1;    // the WorldCore::byLayer_ list it is in, -1 for none
    std::size_t layerIndex = kNoIndex;  // its place in that list
    std::uint32_t serial = 0;           // stable identity for contact pairs
    bool onCarrierObject = false;       // on the same object as its Body2D
    bool built = false;                 // in the world (possibly with no usable piece)
    bool builtTrigger = false;
    bool queued = false;
    bool shapeChanged = false;
    bool warned = false;  // an unusable outline was logged once
    bool gone = false;    // its component is being destroyed
    WorldCore* world = nullptr;
    std::size_t index = kNoIndex;  // in WorldCore::colliders_ while built
    Ref<Body2D> receiverBody;      // the last carrier, whose object hears this collider's
                                   // contacts (kept when the shape leaves the world)
    b2Body* host = nullptr;        // where the fixtures live
    b2Body* ownBody = nullptr;     // the static body of a collider without a Body2D
    Pose ownSynced;                // the object's pose for an own static body
    std::vector<b2Fixture*> fixtures;
    std::vector<ShapePiece> pieces;  // as built, in the host's frame
    Affine2D frame;                  // object → host frame the pieces were built with
};

/// Removes entry `index` of a link list by moving the last one into its place; `setIndex`
/// tells the moved link its new index.
template <class T>
inline void RemoveAt(std::vector<T*>& list, std::size_t index, auto&& setIndex) {
    if (index >= list.size()) return;
    list[index] = list.back();
    setIndex(*list[index], index);
    list.pop_back();
}

}  // namespace engine::detail
