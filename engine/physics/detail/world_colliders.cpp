// WorldCore: the colliders (their frame on the host body, fixtures, rebuilds, destruction).
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/fixture_builder.hpp"
#include "engine/physics/detail/pose.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine::detail {

Body2D* WorldCore::HostFor(const Collider2D& collider) const {
    // Looked up afresh at each call, so comparing the result with `link.body` shows whether the
    // collider has changed carrier.
    return collider.Object().GetComponentInParent<Body2D>();
}

Affine2D WorldCore::FrameFor(const Collider2D& collider, const Body2D* host) const {
    // The frame leaves out the position and rotation of `top`, which the b2Body itself holds. The
    // world scale has to go into the shape, since a Box2D transform cannot scale.
    const SceneObject* top = host ? &host->Object() : &collider.Object();
    if (top == &collider.Object()) {
        Vec3 scale = top->LossyScale();
        Affine2D frame;
        frame.a = scale.x;
        frame.d = scale.y;
        return frame;
    }
    Affine2D chain;
    // Each parent's transform goes on the left, so points pass from the collider's object up to
    // just below the carrier. A child at local (3, 0) under a carrier scaled by 2 ends up at (6,
    // 0) in the host frame.
    for (const SceneObject* o = &collider.Object(); o && o != top; o = o->Parent()) {
        chain = LocalTransform(*o) * chain;
    }
    Vec3 scale = top->LossyScale();
    Affine2D frame;
    frame.a = scale.x;
    frame.d = scale.y;
    return frame * chain;
}

void WorldCore::ActivateCollider(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    // Building ends no contact, so it is done at once instead of at the next settle.
    if (!link.built) {
        Build(collider);
    } else {
        Queue(collider);  // re-enabled before its removal was applied
    }
}

void WorldCore::ColliderChanged(Collider2D& collider, bool shapeChanged) {
    ColliderLink& link = Link(collider);
    if (shapeChanged) link.shapeChanged = true;
    // An unbuilt collider needs no queueing, because Build reads its current shape and settings.
    if (link.built) Queue(collider);
}

void WorldCore::Build(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    if (link.gone) return;
    Body2D* host = HostFor(collider);
    if (host) {
        // May create the body, which queues other built colliders below it for adoption. This one
        // is not marked built yet and so is not queued for a second build.
        link.host = EnsureBody(*host);
        if (!link.host) return;  // its body is going away with its object
        host->link_->colliders.push_back(&collider);
    } else {
        Pose pose = PoseOf(collider.Object());
        // Throws before the static body exists, leaving the collider unbuilt.
        CheckHoldable(collider.Object(), pose);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {pose.position.x, pose.position.y};
        def.angle = pose.rotation * kDegToRad;
        link.ownBody = world_.CreateBody(&def);
        link.ownSynced = pose;
        link.host = link.ownBody;
    }
    link.body = host;
    link.bodyObject = host ? &host->Object() : nullptr;
    link.receiverBody = host;
    link.built = true;
    link.onCarrierObject = host && &host->Object() == &collider.Object();
    link.index = colliders_.size();
    colliders_.push_back(&link);
    CreateFixtures(link, collider);
    // Adding a fixture with density makes Box2D recompute the mass, so a mass set by hand has to
    // be put back.
    if (host) ApplyMass(*host);
}

void WorldCore::CreateFixtures(ColliderLink& link, const Collider2D& collider) {
    link.layer = collider.Object().Layer();
    ListOnLayer(link, link.layer);
    link.builtTrigger = collider.IsTrigger();
    link.frame = FrameFor(collider, link.body);
    link.pieces.clear();
    bool complete = collider.BuildShape(link.frame, link.pieces);
    // The usable pieces are still built. The warning comes once per collider, not at each rebuild.
    if (!complete && !link.warned) {
        link.warned = true;
        const ComponentType* type = collider.GetRuntime().Registry().TypeOf(collider);
        Warn((type ? type->name : std::string("collider")) + " on '" + collider.Object().Name() +
             "': part of the shape is too small, crosses itself or has too many points");
    }
    FixtureMaterial material{collider.Density(), collider.Friction(), collider.Bounciness(),
                             link.builtTrigger};
    for (const ShapePiece& piece : link.pieces) {
        AddFixtures(*link.host, piece, material, &link, link.fixtures);
    }
}

void WorldCore::DestroyFixtures(ColliderLink& link) {
    // Needs `link.host` still set and alive, so callers clear the host only after this.
    for (b2Fixture* f : link.fixtures) link.host->DestroyFixture(f);
    link.fixtures.clear();
}

void WorldCore::Unbuild(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    // Makes a second call harmless, as when DestroyCollider follows a settle that already took the
    // collider out.
    if (!link.built) return;
    DestroyFixtures(link);
    if (link.body && link.body->link_) {
        std::erase(link.body->link_->colliders, &collider);
        // Removing fixtures changes the mass Box2D computes, so the carrier's mass is set again
        // from what is left.
        ApplyMass(*link.body);
    }
    if (link.ownBody) {
        world_.DestroyBody(link.ownBody);
        link.ownBody = nullptr;
    }
    link.host = nullptr;
    link.body = nullptr;
    link.bodyObject = nullptr;
    link.built = false;
    ListOnLayer(link, -1);
    RemoveAt(colliders_, link.index, [](ColliderLink& moved, std::size_t i) { moved.index = i; });
    link.index = kNoIndex;
}

void WorldCore::SettleCollider(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    // The state of now decides, not the one at queueing time: a collider switched off and on again
    // before the settle falls through to the checks below.
    if (link.gone || !Live(collider)) {
        Unbuild(collider);
        link.shapeChanged = false;
        return;
    }
    if (!link.built) {
        Build(collider);
        link.shapeChanged = false;
        return;
    }
    const bool rehost = HostFor(collider) != link.body;
    const bool retrigger = link.builtTrigger != collider.IsTrigger();
    // With the same carrier, trigger state and shape the fixtures stay, and their contacts with
    // them.
    if (!rehost && !retrigger && !link.shapeChanged) return;
    // A new shape or carrier is the same collider still touching what it touched; a trigger
    // switch ends the contacts of one kind and begins those of the other.
    tracker_.SetReconnecting(!retrigger);
    // A new carrier means another b2Body and frame, so everything is redone; otherwise the
    // collider keeps its host and its place in the lists, and only the fixtures are replaced.
    if (rehost) {
        Unbuild(collider);
        Build(collider);
    } else {
        DestroyFixtures(link);
        CreateFixtures(link, collider);
        if (link.body) ApplyMass(*link.body);
    }
    tracker_.SetReconnecting(false);
    link.shapeChanged = false;
}

void WorldCore::DestroyCollider(Collider2D& collider) {
    if (!collider.link_) return;
    // Set before settling, so that a queued entry for this collider takes it out instead of
    // building it again.
    collider.link_->gone = true;
    Settle();
    // Still needed when the settle did not reach it: the collider may not have been queued, or
    // callbacks were being sent and Settle left the queue alone.
    Unbuild(collider);
    // Contacts ended just now would otherwise name a collider that is gone by the next step.
    // While the whole scene is going away nobody is told anything.
    if (scene_->GetRuntime().ActiveScene() == scene_) DeliverEventsOf(collider);
}

void WorldCore::ListOnLayer(ColliderLink& link, int layer) {
    // A layer without a list, such as 40 with 32 lists, counts as -1: the collider is built but
    // listed nowhere.
    if (layer < 0 || layer >= static_cast<int>(byLayer_.size())) layer = -1;
    if (link.listedLayer == layer) return;
    if (link.listedLayer >= 0) {
        RemoveAt(byLayer_[static_cast<std::size_t>(link.listedLayer)], link.layerIndex,
                 [](ColliderLink& moved, std::size_t i) { moved.layerIndex = i; });
    }
    link.listedLayer = layer;
    // Only after RemoveAt, whose callback writes an index into this same link if it was the last
    // entry.
    link.layerIndex = kNoIndex;
    if (layer < 0) return;
    std::vector<ColliderLink*>& list = byLayer_[static_cast<std::size_t>(layer)];
    link.layerIndex = list.size();
    list.push_back(&link);
}

// ---- settling ----

}  // namespace engine::detail
