#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/physics/physics_settings.hpp"

namespace engine {

class Body2D;
class Collider2D;
class Scene;
class SceneObject;

namespace detail {
class WorldCore;
}

/// Whether a query sees trigger colliders. Like common engines, queries see them unless told
/// otherwise: aiming rays must find the enemies' trigger colliders.
enum class QueryTriggers { Hit, Ignore };

/// The closest collider a ray met.
struct RayHit {
    /// The collider hit.
    Collider2D* collider = nullptr;
    /// The collider's object.
    SceneObject* object = nullptr;
    /// Where the ray entered the collider (world units); the origin for a ray that starts
    /// inside a collider.
    Vec2 point;
    /// Unit surface normal at `point`, facing the ray; minus the direction for a ray that
    /// starts inside.
    Vec2 normal;
    /// Distance from the origin to `point` (world units).
    float distance = 0;
    /// distance / the ray's length (for an unlimited ray, the length it was cast with).
    float fraction = 0;
};

/// One piece of a collider's outline in world space, for the debug overlay.
struct ColliderOutline {
    const Collider2D* collider = nullptr;
    /// Corners of a polygon, points around a circle, or the vertices of a line.
    std::vector<Vec2> points;
    /// Whether the last point joins the first.
    bool closed = true;
    bool isTrigger = false;
};

/// Counts for the stats overlay.
struct PhysicsStats {
    /// Bodies in the world, own static bodies of colliders included.
    int bodies = 0;
    /// Bodies being simulated (not disabled with an inactive object, not asleep).
    int awakeBodies = 0;
    /// Shape pieces in the world.
    int fixtures = 0;
    /// Pairs of shapes whose bounds overlap (what the solver looks at).
    int contacts = 0;
    /// Pairs of colliders that touch.
    int touchingPairs = 0;
};

/// The 2D physics of one scene: gravity, the collision matrix between layers, the fixed
/// step, the contact callbacks and the queries. Get it with scene.System<PhysicsWorld>().
///
/// Each physics step (after the components' PhysicsTick): bodies move to where code put
/// their objects, the world advances 0.02 s, objects take their bodies' places, then the
/// contacts found in the step are sent:
///  - OnTriggerBegin when a trigger and another collider start to overlap, OnTriggerStay in
///    every later step while they do, OnTriggerEnd when they stop (also when the other one
///    is deactivated, disabled, switched to solid or destroyed);
///  - OnCollisionBegin when two solid colliders start to touch.
/// Both sides receive them: the enabled components of each collider's object and, when the
/// collider hangs below its body's object, of that object too. A component of an object
/// that has been deactivated receives nothing, not even the end of its own contacts.
/// Changes asked for inside the callbacks (spawns, deactivations, trigger switches) are
/// applied when the callbacks of the step are over; a contact that began is not sent when
/// one of its colliders was deactivated or disabled earlier in the same round of callbacks,
/// and an end is only ever sent after its begin. The ends that such changes cause are sent
/// in the same step (a shot that deactivates itself on its first touch is heard leaving).
/// A collider switched off outside the callbacks and destroyed before the next step (a
/// spawned copy reclaimed at the end of the frame) has its ends sent right before it goes.
/// Turning an object around, reshaping a collider or switching a body between dynamic and
/// kinematic keeps the contacts that go on touching: no end and no new begin.
///
/// Only contacts with at least one dynamic body exist: kinematic and static bodies (and
/// colliders without a Body2D, which are static) never touch each other, triggers included.
/// A trigger that must notice walls gets a dynamic body with gravity scale 0.
class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    const PhysicsSettings& Settings() const;
    /// World gravity, units per second squared.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Whether colliders on the two layers touch (the matrix of assets/physics.json).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// Bodies at rest stop being simulated until touched (on unless physics.json says).
    void SetAllowSleeping(bool allow);

    /// The closest collider on a layer of `mask` along the ray from `origin` in `direction`
    /// (need not be unit length) up to `distance` world units (kUnlimited: as far as the
    /// settings' unlimitedRayLength). A collider that contains the origin is hit at distance
    /// 0. Disabled colliders, those of inactive objects and, with QueryTriggers::Ignore,
    /// triggers are not seen. Nor are the colliders that `ignoreBody` carries, so that a body
    /// can cast from inside itself. Nothing for a zero direction or a negative distance.
    std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                  LayerMask mask = DefaultRaycastLayers(),
                                  QueryTriggers triggers = QueryTriggers::Hit,
                                  const Body2D* ignoreBody = nullptr);
    /// Whether RayCast with these arguments would hit anything: cheaper, as the first collider
    /// met ends the search, and a mask of layers with few colliders tests just those.
    bool RayHits(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                 LayerMask mask = DefaultRaycastLayers(),
                 QueryTriggers triggers = QueryTriggers::Hit);
    /// A collider on a layer of `mask` that overlaps the circle, or null.
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers(),
                              QueryTriggers triggers = QueryTriggers::Hit);
    /// A collider on a layer of `mask` that overlaps the axis-aligned box from `lower` to
    /// `upper` (world units), or null; those that `ignoreBody` carries are not seen.
    Collider2D* OverlapBox(Vec2 lower, Vec2 upper, LayerMask mask = DefaultRaycastLayers(),
                           QueryTriggers triggers = QueryTriggers::Hit,
                           const Body2D* ignoreBody = nullptr);
    /// Every such collider, each once.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              LayerMask mask = DefaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Hit);

    /// Calls `visit` with each piece of each collider in the world, in world space, as of the
    /// last step or query (changes made since then show after the next).
    void ForEachColliderOutline(const std::function<void(const ColliderOutline&)>& visit) const;
    PhysicsStats Stats() const;

    /// Steps the world; the runtime calls it once per fixed step.
    void StepWorld(float stepSeconds) override;

    /// The implementation, for the physics components.
    detail::WorldCore& Core() { return *core_; }

  private:
    std::unique_ptr<detail::WorldCore> core_;
};

}  // namespace engine
