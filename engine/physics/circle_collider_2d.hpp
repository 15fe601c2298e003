#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A circle centred on the offset; under an uneven scale the larger axis sets its size.
class CircleCollider2D : public Collider2D {
  public:
    static void Describe(Describer<CircleCollider2D>& d);

    /// Radius in the object's local units.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
