#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

/// One part of a collider's outline in the frame of the body that carries it (world units,
/// the body's position at the origin, its rotation removed). Colliders describe themselves
/// to the physics world in these pieces; the world never sees a collider class.
struct ShapePiece {
    enum class Kind {
        Polygon,  ///< convex, at most kMaxCorners corners, counter-clockwise
        Circle,   ///< `center` and `radius`
        Chain,    ///< open line through `points`; touches from both sides
        Loop,     ///< closed line through `points`; touches from both sides
    };
    /// Most corners one convex polygon piece may have (the solver's limit).
    static constexpr std::size_t kMaxCorners = 8;

    Kind kind = Kind::Polygon;
    /// Polygon corners or line vertices.
    std::vector<Vec2> points;
    /// Circle centre.
    Vec2 center;
    /// Circle radius.
    float radius = 0;

    friend bool operator==(const ShapePiece&, const ShapePiece&) = default;
};

/// Shape builders shared by the collider classes. Each maps collider-local geometry through
/// `toFrame` (collider object → body frame), drops what is too small or not finite to
/// simulate, and appends the pieces to `out`. They return false when they had to leave
/// something out (too many points, a degenerate or self-crossing outline).

/// A rectangle of `size` centred on `center`.
bool AddBoxPiece(const Affine2D& toFrame, Vec2 center, Vec2 size, std::vector<ShapePiece>& out);
/// A circle; under a non-uniform scale its radius follows the larger axis.
bool AddCirclePiece(const Affine2D& toFrame, Vec2 center, float radius,
                    std::vector<ShapePiece>& out);
/// A simple polygon (convex or not, either winding), split into convex pieces.
bool AddPolygonPieces(const Affine2D& toFrame, const std::vector<Vec2>& points,
                      std::vector<ShapePiece>& out);
/// A line through `points`, closed when `loop`.
bool AddLinePiece(const Affine2D& toFrame, const std::vector<Vec2>& points, bool loop,
                  std::vector<ShapePiece>& out);

/// Most points a polygon collider may have; more are not split into pieces.
inline constexpr std::size_t kMaxPolygonPoints = 256;
/// Most points an edge collider may have; the rest are left out.
inline constexpr std::size_t kMaxLinePoints = 4096;

}  // namespace engine
