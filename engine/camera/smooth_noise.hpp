#pragma once

#include <cstdint>

namespace engine {

/// Smooth 1D gradient noise: a pure function of `x` and `seed`, continuous with a continuous
/// slope, within -1..1, about one bump per unit of x. Two octaves, so that a shake does not
/// look like a plain wave.
float SmoothNoise(double x, std::uint32_t seed);

}  // namespace engine
