/*
 * Keeps a polygon's corners in local units and shifts them by the collider's offset before
 * AddPolygonPieces cuts them into convex pieces.
 */
#include "engine/physics/polygon_collider_2d.hpp"

namespace engine {

void PolygonCollider2D::Describe(Describer<PolygonCollider2D>& d) {
    d.template Include<Collider2D>();
    d.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

// Too many corners yield no pieces, but a failed split may leave some in `out`.
bool PolygonCollider2D::BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const {
    std::vector<Vec2> corners;
    corners.reserve(points_.size());
    for (Vec2 p : points_) corners.push_back(p + Offset());
    return AddPolygonPieces(toFrame, corners, out);
}

}  // namespace engine
