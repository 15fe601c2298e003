/*
 * Sets up the Box2D world, applies world-wide settings to it and runs the queue of delayed
 * changes. Components reach their b2Body and fixtures through links that are made on first use. A
 * change that must wait puts its component in a queue, and SettleQueued later passes it to
 * SettleBody or SettleCollider, which compare the component's current state with what was built.
 * Settling is held back while contact callbacks are being sent.
 */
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

// The world keeps plain pointers to the tracker as listener and filter. `tracker_` is declared
// before `world_`, so it is built first and destroyed last.
WorldCore::WorldCore(Scene& scene, PhysicsSettings settings)
    : scene_(&scene),
      settings_(settings),
      tracker_(settings_),
      world_({settings_.gravity.x, settings_.gravity.y}) {
    world_.SetContactListener(&tracker_);
    world_.SetContactFilter(&tracker_);
    world_.SetAllowSleeping(settings_.allowSleep);
    // Only the bodies marked continuous are swept (EndSweeps): see world_sweeps.cpp.
    world_.SetContinuousPhysics(false);
}

WorldCore::~WorldCore() = default;

void WorldCore::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    settings_.gravity = gravity;
    world_.SetGravity({gravity.x, gravity.y});
    // Box2D skips sleeping bodies, so they would ignore the new gravity until something touched
    // them.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void WorldCore::SetLayersCollide(int a, int b, bool collide) {
    if (settings_.LayersCollide(a, b) == collide) return;
    settings_.SetLayersCollide(a, b, collide);
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        // Contacts that exist already are filtered again only on request.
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
        // Taken once per link, so it survives rebuilds.
        collider.link_->serial = nextSerial_++;
    }
    return *collider.link_;
}

void WorldCore::Queue(Body2D& body) {
    BodyLink& link = Link(body);
    // One entry is enough, however many changes come before the settle.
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

void WorldCore::SettleQueued() {
    if (dispatching_ > 0 || settling_ > 0) return;
    ++settling_;
    while (!queuedBodies_.empty() || !queuedColliders_.empty()) {
        std::vector<Ref<Body2D>> bodies;
        // Swapped out because settling may queue more, which would upset a loop over the same
        // vector; the outer loop picks those up.
        bodies.swap(queuedBodies_);
        for (const Ref<Body2D>& ref : bodies) {
            if (Body2D* body = ref.Get()) {
                // Cleared before the work, so a change made during it can queue the body again.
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
