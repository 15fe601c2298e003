/*
 * Turns one shape piece into Box2D fixtures on a body and appends them to the caller's list.
 * AddFixtures fills one definition with material and owner, then the piece's kind picks the shape:
 * a polygon or circle makes one fixture, a chain or loop goes through AddLine and makes two. The
 * shapes can be locals because CreateFixture clones them.
 */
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

}  // namespace

void AddFixtures(b2Body& body, const ShapePiece& piece, const FixtureMaterial& material,
                 ColliderLink* owner, std::vector<b2Fixture*>& out) {
    b2FixtureDef def;
    def.density = NonNegative(material.density, 1);
    def.friction = NonNegative(material.friction, 0.4f);
    def.restitution = NonNegative(material.bounciness, 0);
    def.isSensor = material.sensor;
    // LinkOf casts this address back, even when a contact ends, so the link must stay put while
    // its fixtures exist.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
    switch (piece.kind) {
        case ShapePiece::Kind::Polygon: {
            std::vector<b2Vec2> v = ToBox2D(piece.points);
            b2PolygonShape polygon;
            polygon.Set(v.data(), static_cast<int32>(v.size()));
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
