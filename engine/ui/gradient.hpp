#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// One colour of a gradient at a place along it.
struct GradientKey {
    float time = 0;  ///< place along the gradient, 0..1
    Color color;

    static void Describe(Describer<GradientKey>& d);
};

/// Colours blended along 0..1 (a health bar's fill from red to green):
///     "gradient": {"keys": [{"time": 0, "color": "#ff0000"}, {"time": 1, "color": "#00ff00"}]}
class Gradient {
  public:
    /// In any order; blended linearly (every channel, alpha too) between neighbours.
    std::vector<GradientKey> keys;

    static void Describe(Describer<Gradient>& d);

    /// The colour at `t` (clamped to 0..1): the first key's colour before it, the last key's
    /// after it; white when there are no keys.
    Color Evaluate(float t) const;
};

}  // namespace engine
