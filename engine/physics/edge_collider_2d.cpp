/*
 * Keeps a polyline in local units and, when asked for its shape, shifts each point by the
 * collider's offset before AddLinePiece maps and welds the line.
 */
#include "engine/physics/edge_collider_2d.hpp"

namespace engine {

void EdgeCollider2D::Describe(Describer<EdgeCollider2D>& d) {
    d.template Include<Collider2D>();
    d.Field("points", &EdgeCollider2D::points_);
    d.Field("loop", &EdgeCollider2D::loop_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
    loop_ = loop;
    ShapeChanged();
}

// False can still come with a piece: past kMaxLinePoints the line is appended cut short.
bool EdgeCollider2D::BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const {
    std::vector<Vec2> vertices;
    vertices.reserve(points_.size());
    for (Vec2 p : points_) vertices.push_back(p + Offset());
    return AddLinePiece(toFrame, vertices, loop_, out);
}

}  // namespace engine
