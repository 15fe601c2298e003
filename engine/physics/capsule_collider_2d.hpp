#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// Which way a capsule's long side runs in the object's local space.
enum class CapsuleDirection { Vertical, Horizontal };

/// In data: "Vertical" or "Horizontal".
template <>
struct FieldCodec<CapsuleDirection> {
    static FieldSetter<CapsuleDirection> Compile(const Json& j, CompileScope& scope);
};

/// A rectangle with round ends (two circles and a box), centred on the offset: the usual
/// shape of a standing character, which slides over steps instead of catching on them.
class CapsuleCollider2D : public Collider2D {
  public:
    static void Describe(Describer<CapsuleCollider2D>& d);

    /// Width and height of the whole capsule, ends included, in local units. When the long
    /// side is not longer than the short one the capsule is a circle.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const override;

  private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace engine
