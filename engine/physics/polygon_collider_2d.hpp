#pragma once

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A polygon given by its corners in either winding; a concave outline is split into
/// convex pieces. It must not cross itself and may have at most kMaxPolygonPoints corners.
class PolygonCollider2D : public Collider2D {
  public:
    static void Describe(Describer<PolygonCollider2D>& d);

    /// Corners in local units, relative to the offset.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
