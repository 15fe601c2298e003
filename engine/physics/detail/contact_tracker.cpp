/*
 * Condenses Box2D's fixture contacts into one entry per collider pair, with trigger pairs and
 * solid pairs in separate maps. BeginContact counts contacts up and queues an event on the first;
 * EndContact counts down and, for triggers, queues an end at zero. While reconnecting_ is on, a
 * pair that reaches zero is parked instead, until BeginContact revives it or ExpireReconnects
 * drops it. Solid pairs end without an event.
 */
#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/links.hpp"

namespace engine::detail {
namespace {

struct Sides {
    ColliderLink* a;
    ColliderLink* b;
    bool swapped;  // fixture A of the contact belongs to `b`
    PairKey key;
};

// Orders the sides by serial so that a pair has one key whichever fixture Box2D lists first.
// Serials 7 and 3 are swapped and give (3 << 32) | 7 = 12884901895.
Sides SidesOf(const b2Contact* contact) {
    ColliderLink* la = LinkOf(contact->GetFixtureA());
    ColliderLink* lb = LinkOf(contact->GetFixtureB());
    bool swapped = lb->serial < la->serial;
    if (swapped) std::swap(la, lb);
    return {la, lb, swapped, (PairKey{la->serial} << 32) | lb->serial};
}

bool IsTriggerContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return settings_->LayersCollide(LinkOf(fixtureA)->layer, LinkOf(fixtureB)->layer);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Sides s = SidesOf(contact);
    const bool trigger = IsTriggerContact(contact);
    TouchingPair& pair = trigger ? triggers_[s.key] : solids_[s.key];
    if (pair.contacts++ > 0) return;
    // A parked pair that touches again keeps its owners and beganStep, and no second begin is
    // queued.
    if (pair.reconnecting) {
        pair.reconnecting = false;
        return;
    }
    pair.a = s.a->owner;
    pair.b = s.b->owner;
    pair.beganStep = step_;

    ContactEvent e;
    e.kind = trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin;
    e.key = s.key;
    e.a = pair.a;
    e.b = pair.b;
    if (!trigger) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToVec(world.points[i]);
        // Box2D's normal points from fixture A to fixture B; after a swap it is negated so that it
        // still runs from a to b.
        e.normal = s.swapped ? -ToVec(world.normal) : ToVec(world.normal);
        b2Vec2 at =
            e.pointCount > 0 ? world.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        if (s.swapped) std::swap(bodyA, bodyB);
        e.velocityA = ToVec(bodyA->GetLinearVelocityFromWorldPoint(at));
        e.velocityB = ToVec(bodyB->GetLinearVelocityFromWorldPoint(at));
    }
    pending_.push_back(std::move(e));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Sides s = SidesOf(contact);
    const bool trigger = IsTriggerContact(contact);
    // Counts one fixture pair off the pair's entry; returns the entry when the pair has really
    // separated now, or end() when it still touches or is being rebuilt (then it waits).
    auto release = [&](auto& pairs) {
        auto it = pairs.find(s.key);
        // Only the last contact to go separates the pair: from 2 to 1 it still touches, from 1 to
        // 0 it goes on below.
        if (it == pairs.end() || --it->second.contacts > 0) return pairs.end();
        if (reconnecting_) {
            it->second.reconnecting = true;
            // A pair parked while step_ is 10 gets 12: ExpireReconnects(11) keeps it,
            // ExpireReconnects(12) ends it.
            it->second.reconnectBy = step_ + 2;
            reconnects_.emplace_back(s.key, trigger);
            return pairs.end();
        }
        return it;
    };
    if (trigger) {
        auto it = release(triggers_);
        if (it == triggers_.end()) return;
        ContactEvent e;
        e.kind = ContactKind::TriggerEnd;
        e.key = s.key;
        e.a = it->second.a;
        e.b = it->second.b;
        pending_.push_back(std::move(e));
        triggers_.erase(it);
    } else {
        auto it = release(solids_);
        if (it != solids_.end()) solids_.erase(it);
    }
}

// Entries whose pair has revived or is gone are just dropped. An expired trigger pair queues its
// end, with the refs copied before the map entry is erased; Dispatch calls this after its first
// round, so a later round sends those ends.
void ContactTracker::ExpireReconnects(std::uint64_t step) {
    std::erase_if(reconnects_, [&](const std::pair<PairKey, bool>& entry) {
        if (entry.second) {
            auto it = triggers_.find(entry.first);
            if (it == triggers_.end() || !it->second.reconnecting) return true;
            if (it->second.reconnectBy > step) return false;
            ContactEvent e;
            e.kind = ContactKind::TriggerEnd;
            e.key = entry.first;
            e.a = it->second.a;
            e.b = it->second.b;
            pending_.push_back(std::move(e));
            triggers_.erase(it);
            return true;
        }
        auto it = solids_.find(entry.first);
        if (it == solids_.end() || !it->second.reconnecting) return true;
        if (it->second.reconnectBy > step) return false;
        solids_.erase(it);
        return true;
    });
}

}  // namespace engine::detail
