#pragma once

// Box2D reports contacts between fixtures while it steps, when nothing may be changed. The
// tracker turns those reports into begin and end events between colliders (a collider may
// have several fixtures, a line one per segment) and keeps them for the world to send once
// the step is over.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics_settings.hpp"

namespace engine {
class Collider2D;
}

namespace engine::detail {

struct ColliderLink;

enum class ContactKind : std::uint8_t { TriggerBegin, TriggerEnd, CollisionBegin };

/// Identity of a pair of colliders: the two serials, lower one first.
using PairKey = std::uint64_t;

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerBegin;
    PairKey key = 0;
    Ref<Collider2D> a;  // the collider with the lower serial
    Ref<Collider2D> b;
    // Solid begins only:
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;  // from a to b
    Vec2 velocityA;
    Vec2 velocityB;
};

struct TouchingPair {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    int contacts = 0;  // touching fixture contacts between the two
    std::uint64_t beganStep = 0;
    bool reconnecting = false;      // all contacts ended by a rebuild; expected back
    std::uint64_t reconnectBy = 0;  // last step in which they may come back
};

/// The collider a fixture belongs to. Inline: the queries and the contact filter ask it for
/// every fixture they meet.
inline ColliderLink* LinkOf(const b2Fixture* fixture) {
    // Box2D keeps fixture user data as an integer; FixtureBuilder stored our link's address.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the integer is a pointer we put there
    return reinterpret_cast<ColliderLink*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

class ContactTracker final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(const PhysicsSettings& settings) : settings_(&settings) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// The number of the step being run or last run.
    void SetStep(std::uint64_t step) { step_ = step; }
    std::uint64_t Step() const { return step_; }
    /// While on, contacts destroyed by a shape rebuild wait (up to two steps) to begin again
    /// instead of ending: turning an object around inside a trigger is no exit and entry.
    void SetReconnecting(bool on) { reconnecting_ = on; }

    /// Events not yet sent, oldest first.
    std::vector<ContactEvent>& Pending() { return pending_; }
    /// Touching trigger pairs in a stable order (for the stay callbacks).
    const std::map<PairKey, TouchingPair>& Triggers() const { return triggers_; }
    /// Ends the pairs whose rebuilt shapes did not touch again in time.
    void ExpireReconnects(std::uint64_t step);
    /// Colliders touching in pairs (triggers and solids).
    std::size_t TouchingPairs() const { return triggers_.size() + solids_.size(); }

    // Which trigger pairs had their begin delivered (so that an end is only ever sent after
    // a begin, and a stay only between them).
    void Announce(PairKey key) { announced_.insert(key); }
    bool Retract(PairKey key) { return announced_.erase(key) > 0; }
    bool Announced(PairKey key) const { return announced_.count(key) > 0; }

  private:
    const PhysicsSettings* settings_;
    std::uint64_t step_ = 0;
    bool reconnecting_ = false;
    std::vector<ContactEvent> pending_;
    std::map<PairKey, TouchingPair> triggers_;
    std::unordered_map<PairKey, TouchingPair> solids_;
    std::vector<std::pair<PairKey, bool>> reconnects_;  // key, is trigger
    std::unordered_set<PairKey> announced_;
};

}  // namespace engine::detail
