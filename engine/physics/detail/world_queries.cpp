// Ray casts, overlaps, outlines and counts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/body_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine::detail {
namespace {

struct Filter {
    LayerMask mask;
    QueryTriggers triggers;
    const Body2D* ignoreBody = nullptr;

    // The collider's object is read through the link, not through the collider: the two reads
    // need not wait for each other, and a long ray meets many colliders.
    Collider2D* Accept(const b2Fixture* fixture) const {
        const ColliderLink* link = LinkOf(fixture);
        const SceneObject& object = *link->object;
        Collider2D* c = link->owner;
        if (!mask.Contains(object.Layer()) || !object.ActiveInHierarchy() || !c->Enabled()) {
            return nullptr;
        }
        if (triggers == QueryTriggers::Ignore && c->IsTrigger()) return nullptr;
        if (ignoreBody && link->body == ignoreBody) return nullptr;
        return c;
    }
};

// Walks the broad phase directly: unlike b2World::QueryAABB it tells which segment of a
// line was found, so long lines are not tested whole for every segment.
template <class Visit>
void QueryBox(const b2World& world, const b2AABB& box, Visit&& visit) {
    struct Wrapper {
        const b2BroadPhase* broadPhase;
        Visit* visit;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            return (*visit)(proxy->fixture, proxy->childIndex);
        }
    };
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    Wrapper wrapper{&broadPhase, &visit};
    broadPhase.Query(&wrapper, box);
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// One walk of the broad phase along the ray finds both a collider that contains the origin
// and the closest one the ray enters. The walk meets the boxes that contain the origin in the
// same order as a point query does, whatever it has clipped, and the first such collider is
// the hit. A ray that has hit something is clipped to that distance, but never to zero: what
// contains the origin must still be met (a ray that starts on a line inside a box hits the box).
class RayWalk {
  public:
    RayWalk(const b2BroadPhase& broadPhase, const Filter& filter, b2Vec2 origin)
        : broadPhase_(&broadPhase), filter_(filter), origin_(origin) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_->GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider2D* c = filter_.Accept(fixture);
        if (!c) return -1;
        if (MayHold(*proxy, origin_) && fixture->TestPoint(origin_)) {
            inside = c;
            return 0;
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        // The closest hit wins; of equally close ones, the first met.
        if (!hit || fraction < best) {
            const b2Vec2 p = (1.0f - fraction) * input.p1 + fraction * input.p2;
            hit = c;
            best = fraction;
            point = {p.x, p.y};
            normal = {output.normal.x, output.normal.y};
        }
        return std::max(fraction, kNoCloser);
    }

    Collider2D* inside = nullptr;
    Collider2D* hit = nullptr;
    float best = 1;
    Vec2 point;
    Vec2 normal;

  private:
    // What the walk is clipped to after a hit at distance 0: the smallest normal float, as a
    // subnormal would read as zero where they are flushed.
    static constexpr float kNoCloser = std::numeric_limits<float>::min();

    // Whether the point may be inside the proxy's shape, by the proxy's own box (the fat one
    // in the tree is larger by a margin). A polygon's box is grown by its skin, which its
    // point test leaves out: a ray cast from just outside a box, as a walker casts ahead of
    // itself, then skips the point test. The slack covers rounding at the edge.
    static bool MayHold(const b2FixtureProxy& proxy, b2Vec2 p) {
        const b2Shape& shape = *proxy.fixture->GetShape();
        const float skin = shape.GetType() == b2Shape::e_polygon ? shape.m_radius : 0;
        const float grow = b2_linearSlop - skin;
        const b2AABB& box = proxy.aabb;
        return p.x >= box.lowerBound.x - grow && p.x <= box.upperBound.x + grow &&
               p.y >= box.lowerBound.y - grow && p.y <= box.upperBound.y + grow;
    }

    const b2BroadPhase* broadPhase_;
    Filter filter_;
    b2Vec2 origin_;
};

}  // namespace

std::optional<RayHit> WorldCore::RayCast(Vec2 origin, Vec2 direction, float distance,
                                         LayerMask mask, QueryTriggers triggers,
                                         const Body2D* ignoreBody) {
    Settle();
    const float length = direction.Length();
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || !(distance >= 0)) {
        return std::nullopt;
    }
    const Vec2 unit = direction / length;
    const float reach = std::isinf(distance) ? settings_.unlimitedRayLength : distance;
    const Filter filter{mask, triggers, ignoreBody};
    const b2Vec2 o{origin.x, origin.y};
    const Vec2 end = origin + unit * reach;
    const b2Vec2 e{end.x, end.y};

    if (!(reach > 0) || (e - o).LengthSquared() <= 0) {
        // No segment to walk (the tree needs one): only a collider at the origin is hit.
        Collider2D* inside = nullptr;
        QueryBox(world_, b2AABB{o, o}, [&](b2Fixture* f, int32) {
            Collider2D* c = filter.Accept(f);
            if (c && f->TestPoint(o)) inside = c;
            return inside == nullptr;
        });
        if (inside) return RayHit{inside, &inside->Object(), origin, -unit, 0, 0};
        return std::nullopt;
    }

    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    RayWalk walk(broadPhase, filter, o);
    b2RayCastInput input;
    input.p1 = o;
    input.p2 = e;
    input.maxFraction = 1;
    broadPhase.RayCast(&walk, input);
    if (walk.inside) return RayHit{walk.inside, &walk.inside->Object(), origin, -unit, 0, 0};
    if (!walk.hit) return std::nullopt;
    return RayHit{walk.hit,    &walk.hit->Object(), walk.point,
                  walk.normal, walk.best * reach,   walk.best};
}

void WorldCore::OverlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers,
                              bool firstOnly, std::vector<Collider2D*>& out) {
    Settle();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) return;
    const Filter filter{mask, triggers, nullptr};
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    const b2AABB box{{center.x - radius, center.y - radius},
                     {center.x + radius, center.y + radius}};
    QueryBox(world_, box, [&](b2Fixture* f, int32 child) {
        Collider2D* c = filter.Accept(f);
        if (!c || std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), child, identity,
                           f->GetBody()->GetTransform())) {
            return true;
        }
        out.push_back(c);
        return !firstOnly;
    });
}

bool WorldCore::FewOnLayers(LayerMask mask) const {
    constexpr std::size_t kFewColliders = 16;
    std::size_t onMask = 0;
    for (std::size_t layer = 0; layer < byLayer_.size(); ++layer) {
        if (mask.Contains(static_cast<int>(layer))) onMask += byLayer_[layer].size();
    }
    return onMask <= kFewColliders;
}

template <class Visit>
void WorldCore::ForEachPieceOnLayers(const b2AABB& box, LayerMask mask, Visit&& visit) const {
    for (std::size_t layer = 0; layer < byLayer_.size(); ++layer) {
        if (!mask.Contains(static_cast<int>(layer))) continue;
        for (const ColliderLink* link : byLayer_[layer]) {
            for (b2Fixture* f : link->fixtures) {
                if (!f->GetBody()->IsEnabled()) continue;  // out of the broad phase
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    if (b2TestOverlap(box, f->GetAABB(child)) && !visit(f, child)) return;
                }
            }
        }
    }
}

bool WorldCore::RayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                        QueryTriggers triggers) {
    Settle();
    const float length = direction.Length();
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || !(distance >= 0)) {
        return false;
    }
    const Vec2 unit = direction / length;
    const float reach = std::isinf(distance) ? settings_.unlimitedRayLength : distance;
    const Filter filter{mask, triggers, nullptr};
    const b2Vec2 o{origin.x, origin.y};
    const Vec2 end = origin + unit * reach;
    const b2Vec2 e{end.x, end.y};
    const bool segment = reach > 0 && (e - o).LengthSquared() > 0;
    b2RayCastInput input;
    input.p1 = o;
    input.p2 = e;
    input.maxFraction = 1;
    // What RayCast counts as a hit: a collider holding the origin, or one the segment enters.
    auto hits = [&](b2Fixture* f, int32 child) {
        if (!filter.Accept(f)) return false;
        if (f->TestPoint(o)) return true;
        b2RayCastOutput output;
        return segment && f->RayCast(&output, input, child);
    };
    bool hit = false;
    if (FewOnLayers(mask)) {
        b2AABB box{b2Min(o, e), b2Max(o, e)};
        ForEachPieceOnLayers(box, mask, [&](b2Fixture* f, int32 child) {
            hit = hits(f, child);
            return !hit;
        });
        return hit;
    }
    if (!segment) {
        QueryBox(world_, b2AABB{o, o}, [&](b2Fixture* f, int32 child) {
            hit = hits(f, child);
            return !hit;
        });
        return hit;
    }
    struct Walk {
        const b2BroadPhase* broadPhase;
        decltype(hits)* test;
        bool* hit;
        float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            if (!(*test)(proxy->fixture, proxy->childIndex)) return in.maxFraction;
            *hit = true;
            return 0;  // the first hit ends the walk
        }
    };
    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    Walk walk{&broadPhase, &hits, &hit};
    broadPhase.RayCast(&walk, input);
    return hit;
}

Collider2D* WorldCore::OverlapBox(Vec2 lower, Vec2 upper, LayerMask mask, QueryTriggers triggers,
                                  const Body2D* ignoreBody) {
    Settle();
    if (!Finite(lower) || !Finite(upper) || !(lower.x <= upper.x) || !(lower.y <= upper.y)) {
        return nullptr;
    }
    const Filter filter{mask, triggers, ignoreBody};
    const Vec2 half = (upper - lower) * 0.5f;
    const Vec2 center = (lower + upper) * 0.5f;
    b2PolygonShape box;
    box.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop),
                 {center.x, center.y}, 0);
    b2Transform identity;
    identity.SetIdentity();
    const b2AABB bounds{{lower.x, lower.y}, {upper.x, upper.y}};
    Collider2D* found = nullptr;
    auto test = [&](b2Fixture* f, int32 child) {
        Collider2D* c = filter.Accept(f);
        if (c &&
            b2TestOverlap(&box, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) {
            found = c;
        }
        return found == nullptr;
    };
    // Few colliders on the mask's layers: test them, wherever the rest of the world is.
    if (FewOnLayers(mask)) {
        ForEachPieceOnLayers(bounds, mask, test);
    } else {
        QueryBox(world_, bounds, [&](b2Fixture* f, int32 child) { return test(f, child); });
    }
    return found;
}

void WorldCore::ForEachOutline(const std::function<void(const ColliderOutline&)>& visit) const {
    constexpr int kCircleSegments = 16;
    ColliderOutline outline;
    for (const ColliderLink* entry : colliders_) {
        const ColliderLink& link = *entry;
        const Collider2D* collider = link.owner;
        if (!Live(*collider) || !link.host || !link.host->IsEnabled()) continue;
        const b2Transform& xf = link.host->GetTransform();
        auto toWorld = [&xf](Vec2 p) {
            b2Vec2 w = b2Mul(xf, b2Vec2{p.x, p.y});
            return Vec2{w.x, w.y};
        };
        outline.collider = collider;
        outline.isTrigger = link.builtTrigger;
        for (const ShapePiece& piece : link.pieces) {
            outline.points.clear();
            outline.closed = piece.kind != ShapePiece::Kind::Chain;
            if (piece.kind == ShapePiece::Kind::Circle) {
                for (int i = 0; i < kCircleSegments; ++i) {
                    float a = 2 * 3.14159265f * static_cast<float>(i) / kCircleSegments;
                    outline.points.push_back(
                        toWorld(piece.center + Vec2{std::cos(a), std::sin(a)} * piece.radius));
                }
            } else {
                for (Vec2 p : piece.points) outline.points.push_back(toWorld(p));
            }
            visit(outline);
        }
    }
}

PhysicsStats WorldCore::Stats() const {
    PhysicsStats stats;
    stats.bodies = world_.GetBodyCount();
    stats.contacts = world_.GetContactCount();
    stats.touchingPairs = static_cast<int>(tracker_.TouchingPairs());
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        if (b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody) ++stats.awakeBodies;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++stats.fixtures;
    }
    return stats;
}

}  // namespace engine::detail
