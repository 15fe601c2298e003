#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Lowest and highest playback pitch; other values are brought into this range, so a pitch
/// from scene data can never make a clip absurdly long.
inline constexpr float kMinPitch = 1.0f / 16.0f;
inline constexpr float kMaxPitch = 16.0f;

/// `pitch` brought into [kMinPitch, kMaxPitch]; a value that is not a number plays as 1.
inline double ClampPitch(double pitch) {
    if (!std::isfinite(pitch)) return 1.0;
    return std::clamp(pitch, static_cast<double>(kMinPitch), static_cast<double>(kMaxPitch));
}

/// Reads `samples` at `step` input samples per output sample (linear interpolation): step 2
/// plays twice as fast and an octave higher, giving half as many samples. `step` may combine
/// a pitch with a change of sample rate; it is kept within [kMinPitch / 4, kMaxPitch * 4].
std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, double step);

}  // namespace engine
