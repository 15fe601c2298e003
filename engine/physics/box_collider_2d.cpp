/*
 * Gives a body a rectangular shape, built from the current size and offset; a new size is
 * announced through ShapeChanged.
 */
#include "engine/physics/box_collider_2d.hpp"

namespace engine {

void BoxCollider2D::Describe(Describer<BoxCollider2D>& d) {
    d.template Include<Collider2D>();
    d.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

bool BoxCollider2D::BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const {
    return AddBoxPiece(toFrame, Offset(), size_, out);
}

}  // namespace engine
