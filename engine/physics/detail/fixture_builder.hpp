#pragma once

// Shape pieces into Box2D fixtures.

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/shape_piece.hpp"

namespace engine::detail {

struct ColliderLink;

struct FixtureMaterial {
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;
    bool sensor = false;
};

/// Adds the fixtures of one piece to `body` (a line gets two, one per side), each pointing
/// back at `owner`.
void AddFixtures(b2Body& body, const ShapePiece& piece, const FixtureMaterial& material,
                 ColliderLink* owner, std::vector<b2Fixture*>& out);

}  // namespace engine::detail
