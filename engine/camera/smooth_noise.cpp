#include "engine/camera/smooth_noise.hpp"

#include <cmath>

namespace engine {
namespace {

// A well-mixed hash of a lattice point: the gradient there, in -1..1.
float Gradient(std::int64_t cell, std::uint32_t seed) {
    auto h = static_cast<std::uint32_t>(cell) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell) >> 32) * 0x85EBCA77u;
    h ^= seed * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// One octave of Perlin's gradient noise; at most 0.5 in size for gradients within -1..1.
float Octave(double x, std::uint32_t seed) {
    const double cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    const auto f = static_cast<float>(x - cell);
    const float fade = f * f * f * (f * (f * 6 - 15) + 10);
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1);
    return a + (b - a) * fade;
}

}  // namespace

float SmoothNoise(double x, std::uint32_t seed) {
    // 2 * (octave + octave / 2) / 1.5 keeps the sum within -1..1.
    float sum = Octave(x, seed) + 0.5f * Octave(2 * x + 0.5, seed ^ 0x5bd1e995u);
    return sum * (2.0f / 1.5f);
}

}  // namespace engine
