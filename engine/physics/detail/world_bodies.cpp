// WorldCore: the bodies (creation, mass, type changes, settling, destruction).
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
namespace {

b2BodyType ToBox2D(BodyType type) {
    // A value outside the enum leaves the switch as Dynamic does, so the result is a valid Box2D
    // type for whatever the data held.
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Data may hold anything: what the solver cannot take falls back to the default.
float Sane(float v, float fallback, float lo = -1e30f) {
    // NaN and infinities give the fallback, and so does a value below `lo`: a linear damping of -2
    // becomes 0, while a gravity scale of -1 is kept because the default `lo` lets negatives
    // through.
    return std::isfinite(v) && v >= lo ? v : fallback;
}

}  // namespace

b2Body* WorldCore::EnsureBody(Body2D& body) {
    BodyLink& link = Link(body);
    // Once its component is being destroyed a body is not made again. A collider that still finds
    // this carrier gets null and stays unbuilt.
    if (link.gone) return nullptr;
    return link.body ? link.body : CreateBody(body);
}

b2Body* WorldCore::CreateBody(Body2D& body) {
    BodyLink& link = Link(body);
    SceneObject& object = body.Object();
    Pose pose = PoseOf(object);
    // Throws before anything is made or listed, so a refused pose leaves the link without a b2Body
    // and out of `bodies_`.
    CheckHoldable(object, pose);
    b2BodyDef def;
    def.type = ToBox2D(body.type_);
    def.position = {pose.position.x, pose.position.y};
    def.angle = pose.rotation * kDegToRad;
    def.linearVelocity = {body.velocity_.x, body.velocity_.y};
    def.angularVelocity = body.angularVelocity_ * kDegToRad;
    def.linearDamping = Sane(body.linearDamping_, 0, 0);
    def.angularDamping = Sane(body.angularDamping_, 0.05f, 0);
    def.gravityScale = Sane(body.gravityScale_, 1);
    def.fixedRotation = body.fixedRotation_;
    def.allowSleep = body.canSleep_;
    def.enabled = body.IsActiveAndEnabled();
    link.body = world_.CreateBody(&def);
    link.enabled = def.enabled;
    link.synced = pose;
    link.written = def.position;
    link.writtenAngle = def.angle;
    // The nearest spawned root wins, the object itself included; with none on the way up the body
    // counts as not spawned.
    for (SceneObject* o = &object; o; o = o->Parent()) {
        if (o->IsSpawnedRoot()) {
            link.spawnedRoot = o;
            link.spawned = true;
            break;
        }
    }
    link.index = bodies_.size();
    bodies_.push_back(&link);
    if (body.continuous_) {
        link.continuousIndex = continuous_.size();
        continuous_.push_back(&link);
    }
    // Force gathered before the b2Body existed is handed over once and then cleared, or it would
    // be applied again if the body were made anew.
    if (body.force_.x != 0 || body.force_.y != 0) {
        link.body->ApplyForceToCenter({body.force_.x, body.force_.y}, true);
        body.force_ = {};
    }
    ApplyMass(body);
    AdoptColliders(body);
    return link.body;
}

// Colliders built before this body existed (it was added later) move onto it.
void WorldCore::AdoptColliders(Body2D& body) {
    // Walks the subtree with its own stack. Only built colliders need queueing, since an unbuilt
    // one looks up its carrier when Build runs.
    std::vector<SceneObject*> stack{&body.Object()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Another Body2D further down carries its own subtree, so the walk does not go below it.
        if (o != &body.Object() && o->GetComponent<Body2D>()) continue;
        for (Collider2D* c : o->GetComponents<Collider2D>()) {
            if (c->link_ && c->link_->built && c->link_->body != &body) Queue(*c);
        }
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
}

void WorldCore::BodyAdded(Body2D& body) {
    if (!body.link_ || !body.link_->gone) AdoptColliders(body);
}

// Sets the mass from the fixtures' densities or from the body's own value. Must run after each
// change of fixtures or type, because Box2D then recomputes the mass and drops one set by hand.
void WorldCore::ApplyMass(Body2D& body) {
    b2Body* b = body.link_ ? body.link_->body : nullptr;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Start from the density result, so that repeated calls do not scale the inertia twice.
    b->ResetMassData();
    if (body.useAutoMass_) return;
    b2MassData data;
    b->GetMassData(&data);
    float mass = Sane(body.mass_, 1, 0);
    // Zero passes Sane, so it is caught here; NaN and negative masses have already become 1.
    if (mass <= 0) mass = 1;
    // Inertia grows in step with mass: fixtures giving mass 2 and inertia 0.5, with a wanted mass
    // of 6, end with inertia 1.5.
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    b->SetMassData(&data);
}

void WorldCore::ActivateBody(Body2D& body) {
    BodyLink& link = Link(body);
    if (!link.body) {
        CreateBody(body);
        return;
    }
    // Enabling ends no contact, so it need not wait; the pose is the object's of now.
    if (!link.enabled && body.IsActiveAndEnabled()) {
        // Place first: enabling enters the fixtures into the broad phase at the body's current
        // transform. If a queued disabling was not applied yet, `link.enabled` is still true and
        // nothing happens here.
        if (PoseOf(body.Object()) != link.synced) PlaceBody(body);
        link.body->SetEnabled(true);
        link.enabled = true;
    }
}

void WorldCore::PlaceBody(Body2D& body) {
    BodyLink& link = Link(body);
    if (!link.body) return;
    Pose pose = PoseOf(body.Object());
    CheckHoldable(body.Object(), pose);
    link.body->SetTransform({pose.position.x, pose.position.y}, pose.rotation * kDegToRad);
    // SetTransform does not wake a sleeping body, which would then hang where it was put.
    link.body->SetAwake(true);
    link.synced = pose;
    link.written = link.body->GetPosition();
    link.writtenAngle = link.body->GetAngle();
}

void WorldCore::DeactivateBody(Body2D& body) {
    // Disabling ends contacts, so it waits for a settle. SettleBody reads the state afresh, so a
    // body switched off and on again in between keeps its contacts.
    if (Link(body).body) Queue(body);
}

void WorldCore::BodyTypeChanged(Body2D& body) {
    BodyLink& link = Link(body);
    // Without a b2Body there is nothing to convert: CreateBody reads the type of that moment.
    if (!link.body) return;
    link.typeChanged = true;
    Queue(body);
}

void WorldCore::BodyMassChanged(Body2D& body) {
    ApplyMass(body);
}

void WorldCore::SettleBody(Body2D& body) {
    BodyLink& link = Link(body);
    if (!link.body || link.gone) return;
    if (link.typeChanged) {
        link.typeChanged = false;
        b2BodyType wanted = ToBox2D(body.type_);
        // Compared with the type of now, so a change from dynamic to static and back before the
        // settle touches nothing.
        if (link.body->GetType() != wanted) {
            // SetType drops the body's contacts, although the shapes go on touching. The tracker
            // is told that those which come back are reconnections, not new touches.
            tracker_.SetReconnecting(true);
            link.body->SetType(wanted);
            tracker_.SetReconnecting(false);
            ApplyMass(body);
        }
    }
    bool wanted = body.IsActiveAndEnabled();
    if (wanted != link.enabled) {
        link.body->SetEnabled(wanted);
        link.enabled = wanted;
    }
}

void WorldCore::DestroyBody(Body2D& body) {
    if (!body.link_) return;
    BodyLink& link = *body.link_;
    link.gone = true;  // the colliders settled below must not bring it back
    Settle();
    if (!link.body) return;
    // The carried colliders' fixtures go with the body; a survivor (moved elsewhere in the
    // tree) is built again on its new carrier at the next settle.
    for (Collider2D* c : link.colliders) {
        // Unlinked by hand rather than through Unbuild, which would erase from the very list this
        // loop walks. The fixture pointers must be forgotten, as they die with the b2Body.
        ColliderLink& cl = *c->link_;
        cl.fixtures.clear();
        cl.host = nullptr;
        cl.body = nullptr;
        cl.bodyObject = nullptr;
        cl.built = false;
        ListOnLayer(cl, -1);
        RemoveAt(colliders_, cl.index, [](ColliderLink& moved, std::size_t i) { moved.index = i; });
        cl.index = kNoIndex;
        Queue(*c);
    }
    link.colliders.clear();
    world_.DestroyBody(link.body);
    link.body = nullptr;
    // The callback may hand the index to this same link when it is the last entry, so the link's
    // own index is reset only afterwards.
    RemoveAt(bodies_, link.index, [](BodyLink& moved, std::size_t i) { moved.index = i; });
    link.index = kNoIndex;
    // For a body not marked continuous the index is kNoIndex, which lies past the end of the list,
    // and RemoveAt does nothing.
    RemoveAt(continuous_, link.continuousIndex,
             [](BodyLink& moved, std::size_t i) { moved.continuousIndex = i; });
    link.continuousIndex = kNoIndex;
}

// ---- colliders ----

}  // namespace engine::detail
