#pragma once

#include <cstdint>

namespace engine {

/// The engine's one random source. Its sequence depends only on the seed (set by --seed), so a
/// run with the same seed and the same input is the same run. Implemented here, not with the
/// standard distributions, whose results differ between library versions.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    /// Uniform float in [a, b], both ends included.
    float Range(float a, float b);
    /// Uniform integer in [a, b): the upper end is excluded; returns a when b <= a.
    int Range(int a, int b);
    /// 32 random bits.
    std::uint32_t NextU32();

  private:
    std::uint64_t state_[2] = {};
};

}  // namespace engine
