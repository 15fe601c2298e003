#include "engine/physics/detail/fixture_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

static_assert(engine::ShapePiece::kMaxCorners <= b2_maxPolygonVertices);

namespace engine::detail {
namespace {

// NaN, infinite and negative values take the fallback, so a density of -1 becomes 1 while 0 is
// kept.
float NonNegative(float v, float fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}

std::vector<b2Vec2> ToBox2D(const std::vector<Vec2>& points) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back({p.x, p.y});
    return out;
}

// Box2D lines touch from one side only (the right of their direction); the same line run
// both ways touches from both sides and keeps the smooth sliding over joints.
void AddLine(b2Body& body, std::vector<b2Vec2> v, bool loop, b2FixtureDef def,
             std::vector<b2Fixture*>& out) {
    for (int side = 0; side < 2; ++side) {
        if (side == 1) std::reverse(v.begin(), v.end());
        b2ChainShape chain;
        const auto n = static_cast<int32>(v.size());
        if (loop) {
            chain.CreateLoop(v.data(), n);
        } else {
            // The ghost vertices carry the end segments straight on, which takes at least two
            // points: for a line from (0,0) to (1,0) they are (-1,0) and (2,0).
            b2Vec2 before = v.front() + (v.front() - v[1]);
            b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
            chain.CreateChain(v.data(), n, before, after);
        }
        def.shape = &chain;
        out.push_back(body.CreateFixture(&def));
    }
}

// Whether four corners are those of a rectangle along the axes, and its bounds.
bool AxisAlignedBox(const std::vector<Vec2>& points, Vec2& lo, Vec2& hi) {
    if (points.size() != 4) return false;
    lo = hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!(lo.x < hi.x) || !(lo.y < hi.y)) return false;
    int corners = 0;  // bit per corner: each must appear once
    for (Vec2 p : points) {
        const bool onX = p.x == lo.x || p.x == hi.x;
        const bool onY = p.y == lo.y || p.y == hi.y;
        if (!onX || !onY) return false;
        corners |= 1 << ((p.x == hi.x ? 1 : 0) + (p.y == hi.y ? 2 : 0));
    }
    return corners == 0xF;
}

}  // namespace

void AddFixtures(b2Body& body, const ShapePiece& piece, const FixtureMaterial& material,
                 ColliderLink* owner, std::vector<b2Fixture*>& out) {
    b2FixtureDef def;
    def.density = NonNegative(material.density, 1);
    def.friction = NonNegative(material.friction, 0.4f);
    def.restitution = NonNegative(material.bounciness, 0);
    def.isSensor = material.sensor;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
    switch (piece.kind) {
        case ShapePiece::Kind::Polygon: {
            b2PolygonShape polygon;
            // A rectangle as Box2D builds one itself: its corners in the order the collision
            // code expects and its centre exact, which the general hull does not give.
            Vec2 lo;
            Vec2 hi;
            if (AxisAlignedBox(piece.points, lo, hi)) {
                const Vec2 half = (hi - lo) * 0.5f;
                const Vec2 center = (lo + hi) * 0.5f;
                polygon.SetAsBox(half.x, half.y, {center.x, center.y}, 0);
            } else {
                std::vector<b2Vec2> v = ToBox2D(piece.points);
                polygon.Set(v.data(), static_cast<int32>(v.size()));
            }
            def.shape = &polygon;
            out.push_back(body.CreateFixture(&def));
            break;
        }
        case ShapePiece::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = {piece.center.x, piece.center.y};
            circle.m_radius = piece.radius;
            def.shape = &circle;
            out.push_back(body.CreateFixture(&def));
            break;
        }
        case ShapePiece::Kind::Chain:
        case ShapePiece::Kind::Loop:
            AddLine(body, ToBox2D(piece.points), piece.kind == ShapePiece::Kind::Loop, def, out);
            break;
    }
}

}  // namespace engine::detail
