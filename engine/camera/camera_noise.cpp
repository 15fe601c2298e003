#include "engine/camera/camera_noise.hpp"

#include "engine/camera/smooth_noise.hpp"

namespace engine {

void CameraNoise::Describe(Describer<CameraNoise>& d) {
    d.Field("amplitudeGain", &CameraNoise::amplitudeGain);
    d.Field("frequencyGain", &CameraNoise::frequencyGain);
    d.Field("amplitude", &CameraNoise::amplitude);
    d.Field("frequency", &CameraNoise::frequency);
    d.Field("seed", &CameraNoise::seed);
}

Vec2 CameraNoise::Advance(float scaledSeconds) {
    phase_ += static_cast<double>(frequency) * frequencyGain * scaledSeconds;
    const float size = amplitude * amplitudeGain;
    if (size == 0) {
        offset_ = Vec2{};
        return offset_;
    }
    const auto s = static_cast<std::uint32_t>(seed);
    // Two channels of the same pattern far apart, so that x and y move independently.
    offset_ = Vec2{size * SmoothNoise(phase_, s), size * SmoothNoise(phase_ + 1000.5, s + 1)};
    return offset_;
}

}  // namespace engine
