/*
 * Builds a capsule as two circles joined by a rectangle, or as a single circle when there is no
 * straight part to speak of. The transform is applied to the centre and the two axes first, and
 * the pieces are then laid out in the body's frame, which is why they are added with an identity
 * transform.
 */
#include "engine/physics/capsule_collider_2d.hpp"

#include <cmath>

namespace engine {

FieldSetter<CapsuleDirection> FieldCodec<CapsuleDirection>::Compile(const Json& j, CompileScope&) {
    if (j == "Vertical") return ConstantSetter(CapsuleDirection::Vertical);
    if (j == "Horizontal") return ConstantSetter(CapsuleDirection::Horizontal);
    throw FieldError("expected \"Vertical\" or \"Horizontal\"");
}

void CapsuleCollider2D::Describe(Describer<CapsuleCollider2D>& d) {
    d.template Include<Collider2D>();
    d.Field("size", &CapsuleCollider2D::size_);
    d.Field("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

bool CapsuleCollider2D::BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const {
    // Measured in the body's frame, so that a stretched object stretches the straight part
    // and keeps the ends round.
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const Vec2 center = toFrame.Apply(Offset());
    const Vec2 ex = toFrame.ApplyVector({1, 0});
    const Vec2 ey = toFrame.ApplyVector({0, 1});
    // Only lengths count, so a negative size or a mirrored object gives the same capsule.
    const float width = std::fabs(size_.x) * ex.Length();
    const float height = std::fabs(size_.y) * ey.Length();
    const Vec2 axis = (vertical ? ey : ex).Normalized();
    const float along = vertical ? height : width;
    const float across = vertical ? width : height;
    const Affine2D identity;
    // An axis scaled to nothing has no direction to lay the capsule along.
    if (axis == Vec2{}) return false;
    const float radius = across / 2;
    // Half the distance between the circles' centres: 1 wide and 3 high, upright, gives radius 0.5
    // and half 1.5 - 0.5 = 1.
    const float half = along / 2 - radius;
    // Also taken when the capsule is wider than long: 2 across and 1 along gives half -0.5, and
    // one circle of radius 1.
    if (half < 0.01f) return AddCirclePiece(identity, center, std::max(along, across) / 2, out);
    // The axis turned a quarter turn, as long as the radius.
    const Vec2 side{-axis.y * radius, axis.x * radius};
    const Vec2 tip = axis * half;
    bool ok = AddCirclePiece(identity, center + tip, radius, out);
    // The call stands before ok so that it runs even if an earlier piece failed.
    ok = AddCirclePiece(identity, center - tip, radius, out) && ok;
    ok = AddPolygonPieces(
             identity,
             {center - tip - side, center - tip + side, center + tip + side, center + tip - side},
             out) &&
         ok;
    return ok;
}

}  // namespace engine
