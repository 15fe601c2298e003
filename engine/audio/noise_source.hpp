#pragma once

#include <cstdint>

namespace engine {

/// The synthesizer's own noise: a small xorshift generator, so a clip depends only on its
/// parameters and seed, never on the engine's game random source or on the library version.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed = 1) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

    /// Next value, uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

}  // namespace engine
