#include "engine/physics/detail/world_core.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/fixture_builder.hpp"
#include "engine/physics/detail/pose.hpp"

namespace engine::detail {
namespace {

b2BodyType ToBox2D(BodyType type) {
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
    return std::isfinite(v) && v >= lo ? v : fallback;
}

template <class T>
void RemoveAt(std::vector<T*>& list, std::size_t index, auto&& setIndex) {
    if (index >= list.size()) return;
    list[index] = list.back();
    setIndex(*list[index], index);
    list.pop_back();
}

}  // namespace

WorldCore::WorldCore(Scene& scene, PhysicsSettings settings)
    : scene_(&scene),
      settings_(settings),
      tracker_(settings_),
      world_({settings_.gravity.x, settings_.gravity.y}) {
    world_.SetContactListener(&tracker_);
    world_.SetContactFilter(&tracker_);
    world_.SetAllowSleeping(settings_.allowSleep);
}

WorldCore::~WorldCore() = default;

void WorldCore::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    settings_.gravity = gravity;
    world_.SetGravity({gravity.x, gravity.y});
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void WorldCore::SetLayersCollide(int a, int b, bool collide) {
    if (settings_.LayersCollide(a, b) == collide) return;
    settings_.SetLayersCollide(a, b, collide);
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void WorldCore::SetAllowSleeping(bool allow) {
    settings_.allowSleep = allow;
    world_.SetAllowSleeping(allow);
}

bool WorldCore::Live(const Collider2D& collider) {
    return collider.IsActiveAndEnabled();
}

BodyLink& WorldCore::Link(Body2D& body) {
    if (!body.link_) {
        body.link_ = std::make_unique<BodyLink>();
        body.link_->world = this;
        body.link_->owner = &body;
        body.link_->object = &body.Object();
    }
    return *body.link_;
}

ColliderLink& WorldCore::Link(Collider2D& collider) {
    if (!collider.link_) {
        collider.link_ = std::make_unique<ColliderLink>();
        collider.link_->world = this;
        collider.link_->owner = &collider;
        collider.link_->object = &collider.Object();
        collider.link_->serial = nextSerial_++;
    }
    return *collider.link_;
}

void WorldCore::Queue(Body2D& body) {
    BodyLink& link = Link(body);
    if (link.queued) return;
    link.queued = true;
    queuedBodies_.emplace_back(&body);
}

void WorldCore::Queue(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    if (link.queued) return;
    link.queued = true;
    queuedColliders_.emplace_back(&collider);
}

// ---- bodies ----

b2Body* WorldCore::EnsureBody(Body2D& body) {
    BodyLink& link = Link(body);
    if (link.gone) return nullptr;
    return link.body ? link.body : CreateBody(body);
}

b2Body* WorldCore::CreateBody(Body2D& body) {
    BodyLink& link = Link(body);
    SceneObject& object = body.Object();
    Pose pose = PoseOf(object);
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
    def.bullet = body.continuous_;
    def.allowSleep = body.canSleep_;
    def.enabled = body.IsActiveAndEnabled();
    link.body = world_.CreateBody(&def);
    link.enabled = def.enabled;
    link.synced = pose;
    link.written = def.position;
    link.writtenAngle = def.angle;
    for (SceneObject* o = &object; o; o = o->Parent()) {
        if (o->IsSpawnedRoot()) {
            link.spawnedRoot = o;
            break;
        }
    }
    link.index = bodies_.size();
    bodies_.push_back(&link);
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
    std::vector<SceneObject*> stack{&body.Object()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o != &body.Object() && o->GetComponent<Body2D>()) continue;
        for (Collider2D* c : o->GetComponents<Collider2D>()) {
            if (c->link_ && c->link_->built && c->link_->body != &body) Queue(*c);
        }
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
}

void WorldCore::ApplyMass(Body2D& body) {
    b2Body* b = body.link_ ? body.link_->body : nullptr;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (body.useAutoMass_) return;
    b2MassData data;
    b->GetMassData(&data);
    float mass = Sane(body.mass_, 1, 0);
    if (mass <= 0) mass = 1;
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
    link.body->SetAwake(true);
    link.synced = pose;
    link.written = link.body->GetPosition();
    link.writtenAngle = link.body->GetAngle();
}

void WorldCore::DeactivateBody(Body2D& body) {
    if (Link(body).body) Queue(body);
}

void WorldCore::BodyTypeChanged(Body2D& body) {
    BodyLink& link = Link(body);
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
        if (link.body->GetType() != wanted) {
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
        ColliderLink& cl = *c->link_;
        cl.fixtures.clear();
        cl.host = nullptr;
        cl.body = nullptr;
        cl.built = false;
        RemoveAt(colliders_, cl.index, [](ColliderLink& moved, std::size_t i) { moved.index = i; });
        cl.index = kNoIndex;
        Queue(*c);
    }
    link.colliders.clear();
    world_.DestroyBody(link.body);
    link.body = nullptr;
    RemoveAt(bodies_, link.index, [](BodyLink& moved, std::size_t i) { moved.index = i; });
    link.index = kNoIndex;
}

// ---- colliders ----

Body2D* WorldCore::HostFor(const Collider2D& collider) const {
    return collider.Object().GetComponentInParent<Body2D>();
}

Affine2D WorldCore::FrameFor(const Collider2D& collider, const Body2D* host) const {
    const SceneObject* top = host ? &host->Object() : &collider.Object();
    if (top == &collider.Object()) {
        Vec3 scale = top->LossyScale();
        Affine2D frame;
        frame.a = scale.x;
        frame.d = scale.y;
        return frame;
    }
    Affine2D chain;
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
    if (!link.built) {
        Build(collider);
    } else {
        Queue(collider);  // re-enabled before its removal was applied
    }
}

void WorldCore::ColliderChanged(Collider2D& collider, bool shapeChanged) {
    ColliderLink& link = Link(collider);
    if (shapeChanged) link.shapeChanged = true;
    if (link.built) Queue(collider);
}

void WorldCore::Build(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    if (link.gone) return;
    Body2D* host = HostFor(collider);
    if (host) {
        link.host = EnsureBody(*host);
        if (!link.host) return;  // its body is going away with its object
        host->link_->colliders.push_back(&collider);
    } else {
        Pose pose = PoseOf(collider.Object());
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
    link.receiverBody = host;
    link.built = true;
    link.onCarrierObject = host && &host->Object() == &collider.Object();
    link.index = colliders_.size();
    colliders_.push_back(&link);
    CreateFixtures(link, collider);
    if (host) ApplyMass(*host);
}

void WorldCore::CreateFixtures(ColliderLink& link, const Collider2D& collider) {
    link.layer = collider.Object().Layer();
    link.builtTrigger = collider.IsTrigger();
    link.frame = FrameFor(collider, link.body);
    link.pieces.clear();
    bool complete = collider.BuildShape(link.frame, link.pieces);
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
    for (b2Fixture* f : link.fixtures) link.host->DestroyFixture(f);
    link.fixtures.clear();
}

void WorldCore::Unbuild(Collider2D& collider) {
    ColliderLink& link = Link(collider);
    if (!link.built) return;
    DestroyFixtures(link);
    if (link.body && link.body->link_) {
        std::erase(link.body->link_->colliders, &collider);
        ApplyMass(*link.body);
    }
    if (link.ownBody) {
        world_.DestroyBody(link.ownBody);
        link.ownBody = nullptr;
    }
    link.host = nullptr;
    link.body = nullptr;
    link.built = false;
    RemoveAt(colliders_, link.index, [](ColliderLink& moved, std::size_t i) { moved.index = i; });
    link.index = kNoIndex;
}

void WorldCore::SettleCollider(Collider2D& collider) {
    ColliderLink& link = Link(collider);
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
    if (!rehost && !retrigger && !link.shapeChanged) return;
    // A new shape or carrier is the same collider still touching what it touched; a trigger
    // switch ends the contacts of one kind and begins those of the other.
    tracker_.SetReconnecting(!retrigger);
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
    collider.link_->gone = true;
    Settle();
    Unbuild(collider);
    // Contacts ended just now would otherwise name a collider that is gone by the next step.
    // While the whole scene is going away nobody is told anything.
    if (scene_->GetRuntime().ActiveScene() == scene_) DeliverEventsOf(collider);
}

// ---- settling ----

void WorldCore::Settle() {
    if (dispatching_ > 0 || settling_ > 0) return;
    ++settling_;
    while (!queuedBodies_.empty() || !queuedColliders_.empty()) {
        std::vector<Ref<Body2D>> bodies;
        bodies.swap(queuedBodies_);
        for (const Ref<Body2D>& ref : bodies) {
            if (Body2D* body = ref.Get()) {
                body->link_->queued = false;
                SettleBody(*body);
            }
        }
        std::vector<Ref<Collider2D>> colliders;
        colliders.swap(queuedColliders_);
        for (const Ref<Collider2D>& ref : colliders) {
            if (Collider2D* collider = ref.Get()) {
                collider->link_->queued = false;
                SettleCollider(*collider);
            }
        }
    }
    --settling_;
}

}  // namespace engine::detail
