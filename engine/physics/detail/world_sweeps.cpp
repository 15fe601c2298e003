// Continuous collision for the bodies that ask for it. Box2D's own pass (b2World::SolveTOI)
// sweeps every dynamic body against everything that does not move by the solver and walks the
// whole contact list again after each impact it finds: in a crowd its cost grows with impacts
// times contacts. It is off; instead the few bodies marked continuous (shots, falling pickups)
// are swept here after the step against the static and kinematic colliders they would touch,
// and one that met one on the way is put back where it first touched it. The next step's
// contacts then stop it there, as the solver would have.
#include <box2d/b2_time_of_impact.h>

#include "engine/physics/body_2d.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine::detail {
namespace {

// Where a body that does not move by the solver was at the start of the step: a kinematic
// body has moved by its velocity over the step, a static one not at all.
b2Sweep SweepOf(const b2Body& body, float seconds) {
    b2Sweep sweep;
    sweep.localCenter = body.GetLocalCenter();
    sweep.c = body.GetWorldCenter();
    sweep.a = body.GetAngle();
    sweep.c0 = sweep.c;
    sweep.a0 = sweep.a;
    if (body.GetType() == b2_kinematicBody) {
        sweep.c0 -= seconds * body.GetLinearVelocity();
        sweep.a0 -= seconds * body.GetAngularVelocity();
    }
    sweep.alpha0 = 0;
    return sweep;
}

template <class Visit>
void QueryFixtures(const b2World& world, const b2AABB& box, Visit&& visit) {
    struct Wrapper {
        const b2BroadPhase* broadPhase;
        Visit* visit;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            (*visit)(*proxy->fixture, proxy->childIndex);
            return true;
        }
    };
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    Wrapper wrapper{&broadPhase, &visit};
    broadPhase.Query(&wrapper, box);
}

}  // namespace

void WorldCore::BeginSweeps() {
    sweeping_.clear();
    for (BodyLink* link : continuous_) {
        const b2Body* b = link->body;
        if (!link->enabled || !b->IsAwake() || b->GetType() != b2_dynamicBody) continue;
        sweeping_.push_back({link, b->GetWorldCenter(), b->GetAngle()});
    }
}

void WorldCore::EndSweeps(float seconds) {
    for (const SweepStart& start : sweeping_) {
        b2Body& body = *start.link->body;
        b2Sweep mine;
        mine.localCenter = body.GetLocalCenter();
        mine.c0 = start.center;
        mine.a0 = start.angle;
        mine.c = body.GetWorldCenter();
        mine.a = body.GetAngle();
        mine.alpha0 = 0;
        if (mine.c0 == mine.c && mine.a0 == mine.a) continue;
        float first = 1;  // fraction of the step at the first touch found so far
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                // The fixture's box in the broad phase spans both ends of its move.
                QueryFixtures(world_, f->GetAABB(child), [&](b2Fixture& other, int32 otherChild) {
                    const b2Body& host = *other.GetBody();
                    if (&host == &body || host.GetType() == b2_dynamicBody || other.IsSensor() ||
                        !tracker_.ShouldCollide(f, &other)) {
                        return;
                    }
                    // A trigger that ends the step inside what it met hears it anyway.
                    if (f->IsSensor() && b2TestOverlap(shape, child, other.GetShape(), otherChild,
                                                       body.GetTransform(), host.GetTransform())) {
                        return;
                    }
                    b2TOIInput input;
                    input.proxyA.Set(shape, child);
                    input.proxyB.Set(other.GetShape(), otherChild);
                    input.sweepA = mine;
                    input.sweepB = SweepOf(host, seconds);
                    input.tMax = first;
                    b2TOIOutput output;
                    b2TimeOfImpact(&output, &input);
                    // Touching from the start is a resting contact the solver already holds.
                    if (output.state == b2TOIOutput::e_touching && output.t > 0 &&
                        output.t < first) {
                        first = output.t;
                    }
                });
            }
        }
        if (first >= 1) continue;
        b2Transform at;
        mine.GetTransform(&at, first);
        body.SetTransform(at.p, mine.a0 + first * (mine.a - mine.a0));
    }
    sweeping_.clear();
}

}  // namespace engine::detail
