// Sending the contacts of a step to the components, once Box2D is done with it.
#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine::detail {
namespace {

// Handlers may end more contacts (a bullet deactivates itself, so the trigger it was in
// hears the end); those are sent in further rounds of the same step, up to this many.
constexpr int kMaxRounds = 4;

template <class Call>
void DeliverTo(SceneObject& object, Call&& call) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c->IsActiveAndEnabled()) call(*c);
    }
}

// The collider's object hears its contacts, and so does the object of its body when the
// collider hangs below it.
template <class Call>
void DeliverToSide(const Collider2D& self, const Ref<Body2D>& carrier, Call&& call) {
    SceneObject& own = self.Object();
    DeliverTo(own, call);
    Body2D* body = carrier.Get();
    if (body && &body->Object() != &own) DeliverTo(body->Object(), call);
}

}  // namespace

void WorldCore::Dispatch() {
    for (int round = 0; round < kMaxRounds; ++round) {
        sending_.clear();
        sending_.swap(tracker_.Pending());
        ++dispatching_;
        for (const ContactEvent& event : sending_) Deliver(event);
        if (round == 0) DeliverStays();
        --dispatching_;
        if (round == 0) tracker_.ExpireReconnects(step_);
        Settle();
        if (tracker_.Pending().empty()) break;
    }
    sending_.clear();
}

void WorldCore::Deliver(const ContactEvent& event) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (!a || !b) {
        if (event.kind == ContactKind::TriggerEnd) tracker_.Retract(event.key);
        return;
    }
    const Ref<Body2D>& carrierA = a->link_->receiverBody;
    const Ref<Body2D>& carrierB = b->link_->receiverBody;
    switch (event.kind) {
        case ContactKind::TriggerBegin:
            // A collider switched off earlier in this round takes no new contacts.
            if (!Live(*a) || !Live(*b)) return;
            tracker_.Announce(event.key);
            DeliverToSide(*a, carrierA, [b](Component& c) { c.OnTriggerBegin(*b); });
            DeliverToSide(*b, carrierB, [a](Component& c) { c.OnTriggerBegin(*a); });
            return;
        case ContactKind::TriggerEnd:
            if (!tracker_.Retract(event.key)) return;  // its begin was never sent
            DeliverToSide(*a, carrierA, [b](Component& c) { c.OnTriggerEnd(*b); });
            DeliverToSide(*b, carrierB, [a](Component& c) { c.OnTriggerEnd(*a); });
            return;
        case ContactKind::CollisionBegin: {
            if (!Live(*a) || !Live(*b)) return;
            std::vector<Vec2> points(event.points, event.points + event.pointCount);
            Collision2D seenByA{
                b, &b->Object(), a, -event.normal, points, event.velocityB - event.velocityA};
            Collision2D seenByB{a,
                                &a->Object(),
                                b,
                                event.normal,
                                std::move(points),
                                event.velocityA - event.velocityB};
            DeliverToSide(*a, carrierA, [&](Component& c) { c.OnCollisionBegin(seenByA); });
            DeliverToSide(*b, carrierB, [&](Component& c) { c.OnCollisionBegin(seenByB); });
            return;
        }
    }
}

void WorldCore::DeliverStays() {
    stays_.clear();
    for (const auto& [key, pair] : tracker_.Triggers()) {
        if (pair.beganStep >= step_ || !tracker_.Announced(key)) continue;
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (a && b) stays_.emplace_back(a, b);
    }
    // Nothing is destroyed while callbacks run, so the pointers hold. Most components have
    // nothing to do while a pair goes on overlapping: only those that do are called.
    for (auto [a, b] : stays_) {
        if (!Live(*a) || !Live(*b)) continue;
        DeliverToSide(*a, a->link_->receiverBody, [b = b](Component& c) {
            if (c.HandlesTriggerStay()) c.OnTriggerStay(*b);
        });
        DeliverToSide(*b, b->link_->receiverBody, [a = a](Component& c) {
            if (c.HandlesTriggerStay()) c.OnTriggerStay(*a);
        });
    }
}

void WorldCore::DeliverEventsOf(const Collider2D& collider) {
    std::vector<ContactEvent>& pending = tracker_.Pending();
    auto mine = std::stable_partition(pending.begin(), pending.end(), [&](const ContactEvent& e) {
        return e.a.Get() != &collider && e.b.Get() != &collider;
    });
    if (mine == pending.end()) return;
    std::vector<ContactEvent> events(std::make_move_iterator(mine),
                                     std::make_move_iterator(pending.end()));
    pending.erase(mine, pending.end());
    ++dispatching_;
    for (const ContactEvent& event : events) Deliver(event);
    --dispatching_;
}

}  // namespace engine::detail
