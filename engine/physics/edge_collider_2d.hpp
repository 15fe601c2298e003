#pragma once

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A line through points (level geometry: floors, slopes, walls). It touches from both sides
/// and bodies slide over its joints without catching. It has no area: a lone edge on a
/// dynamic body gives it no mass.
class EdgeCollider2D : public Collider2D {
  public:
    static void Describe(Describer<EdgeCollider2D>& d);

    /// Vertices in local units, relative to the offset (at most kMaxLinePoints are used).
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    /// Whether the last point joins the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

}  // namespace engine
