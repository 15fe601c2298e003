#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    static void Describe(Describer<BoxCollider2D>& d);

    /// Width and height in the object's local units (scaled by the object's scale).
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
