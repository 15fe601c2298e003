/*
 * Stores a circle's radius as given, announces the change through ShapeChanged, and has
 * AddCirclePiece turn radius and offset into a shape piece under the given transform.
 */
#include "engine/physics/circle_collider_2d.hpp"

namespace engine {

void CircleCollider2D::Describe(Describer<CircleCollider2D>& d) {
    d.template Include<Collider2D>();
    d.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool CircleCollider2D::BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const {
    return AddCirclePiece(toFrame, Offset(), radius_, out);
}

}  // namespace engine
