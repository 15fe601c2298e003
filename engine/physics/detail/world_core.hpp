#pragma once

// The physics world behind PhysicsWorld: the Box2D world, the bodies and colliders in it,
// and the rules for when they may change. Box2D must not be changed while it steps, and a
// change that ends contacts (disabling, destroying, rebuilding a shape) must not happen while
// contact callbacks are being sent: such changes are queued and applied at the next settle
// point (before a step, after the callbacks, before a query, before a collider is destroyed).
// Creating bodies and shapes ends no contact, so it happens at once on activation.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/links.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class Body2D;
class Collider2D;
class Scene;
}  // namespace engine

namespace engine::detail {

class WorldCore {
  public:
    WorldCore(Scene& scene, PhysicsSettings settings);
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    const PhysicsSettings& Settings() const { return settings_; }
    void SetGravity(Vec2 gravity);
    void SetLayersCollide(int a, int b, bool collide);
    void SetAllowSleeping(bool allow);
    b2World& World() { return world_; }

    // Lifecycle, called by the components.
    /// A Body2D came to an active object, enabled or not: the colliders below it that are
    /// built on another carrier move onto it at the next settle.
    void BodyAdded(Body2D& body);
    void ActivateBody(Body2D& body);
    void DeactivateBody(Body2D& body);
    void BodyTypeChanged(Body2D& body);
    void BodyMassChanged(Body2D& body);
    void DestroyBody(Body2D& body);
    /// Moves the body to its object's pose now (the object was placed through the body).
    void PlaceBody(Body2D& body);
    void ActivateCollider(Collider2D& collider);
    void ColliderChanged(Collider2D& collider, bool shapeChanged);
    void DestroyCollider(Collider2D& collider);
    /// The b2Body of a Body2D, created now if it is not yet (null if it cannot be).
    b2Body* EnsureBody(Body2D& body);

    /// One physics step: settle, move bodies that code moved, simulate, write back, send
    /// contact callbacks, deactivate strays.
    void Step(float seconds);
    /// Applies the queued changes unless contact callbacks are being sent. Inline: every query
    /// settles first, and there is seldom anything queued.
    void Settle() {
        if (!queuedBodies_.empty() || !queuedColliders_.empty()) SettleQueued();
    }
    bool Dispatching() const { return dispatching_ > 0; }

    // Queries.
    std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                  QueryTriggers triggers, const Body2D* ignoreBody);
    void OverlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers,
                       bool firstOnly, std::vector<Collider2D*>& out);
    bool RayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                 QueryTriggers triggers);
    Collider2D* OverlapBox(Vec2 lower, Vec2 upper, LayerMask mask, QueryTriggers triggers,
                           const Body2D* ignoreBody);
    void ForEachOutline(const std::function<void(const ColliderOutline&)>& visit) const;
    PhysicsStats Stats() const;

    /// Whether a collider takes part in contacts and queries right now.
    static bool Live(const Collider2D& collider);

  private:
    BodyLink& Link(Body2D& body);
    ColliderLink& Link(Collider2D& collider);
    void Queue(Body2D& body);
    void Queue(Collider2D& collider);
    void SettleQueued();

    b2Body* CreateBody(Body2D& body);
    void SettleBody(Body2D& body);
    void SettleCollider(Collider2D& collider);
    Body2D* HostFor(const Collider2D& collider) const;
    Affine2D FrameFor(const Collider2D& collider, const Body2D* host) const;
    void Build(Collider2D& collider);
    void Unbuild(Collider2D& collider);
    void CreateFixtures(ColliderLink& link, const Collider2D& collider);
    void DestroyFixtures(ColliderLink& link);
    void ApplyMass(Body2D& body);
    void AdoptColliders(Body2D& body);

    /// Whether the mask's layers hold so few colliders that testing them beats a walk of the
    /// broad phase.
    bool FewOnLayers(LayerMask mask) const;
    /// Calls `visit(fixture, child)` for the pieces of the colliders on the mask's layers
    /// whose boxes overlap `box`, until it returns false.
    template <class Visit>
    void ForEachPieceOnLayers(const b2AABB& box, LayerMask mask, Visit&& visit) const;
    /// Moves a built collider to the list of `layer` (-1: out of every list).
    void ListOnLayer(ColliderLink& link, int layer);
    void SyncIn();
    /// Notes where the continuous bodies start the step; EndSweeps puts back those that met a
    /// static or kinematic collider on the way.
    void BeginSweeps();
    void EndSweeps(float seconds);
    void WriteBack();
    void CheckBounds();
    void Dispatch();
    void Deliver(const ContactEvent& event);
    void DeliverStays();
    void DeliverEventsOf(const Collider2D& collider);

    Scene* scene_;
    PhysicsSettings settings_;
    ContactTracker tracker_;
    b2World world_;
    std::vector<BodyLink*> bodies_;         // every body with a b2Body, in creation order
    std::vector<ColliderLink*> colliders_;  // every built collider, in build order
    std::vector<BodyLink*> continuous_;     // the bodies of bodies_ marked continuous
    // The built colliders by layer: a query for a layer or two that few colliders are on (the
    // hero's, say) tests those instead of walking a broad phase full of a crowd.
    std::array<std::vector<ColliderLink*>, 32> byLayer_;
    struct SweepStart {
        BodyLink* link;
        b2Vec2 center;
        float angle;
    };
    std::vector<SweepStart> sweeping_;  // this step's moving continuous bodies
    std::vector<Ref<Body2D>> queuedBodies_;
    std::vector<Ref<Collider2D>> queuedColliders_;
    std::vector<ContactEvent> sending_;
    std::vector<std::pair<Collider2D*, Collider2D*>> stays_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t step_ = 0;
    int dispatching_ = 0;
    int settling_ = 0;
};

}  // namespace engine::detail
