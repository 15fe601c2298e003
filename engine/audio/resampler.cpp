/*
 * Resamples 16-bit audio by reading the input at a position that advances by the clamped step and
 * blending the two nearest samples.
 */
#include "engine/audio/resampler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, double step) {
    if (!std::isfinite(step)) step = 1.0;
    step = std::clamp(step, kMinPitch / 4.0, kMaxPitch * 4.0);
    if (samples.empty()) return {};
    if (step == 1.0) return {samples.begin(), samples.end()};
    // Rounded up so that a partial last step still yields a sample: 5 samples at step 2 give 3,
    // read at 0, 2 and 4.
    const auto count = static_cast<std::size_t>(std::ceil(samples.size() / step));
    std::vector<std::int16_t> out(count);
    const std::size_t last = samples.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double position = i * step;
        const auto index = std::min(static_cast<std::size_t>(position), last);
        const double fraction = position - static_cast<double>(index);
        const double a = samples[index];
        // Beyond the last sample both neighbours are that sample, so the tail holds its value.
        const double b = samples[std::min(index + 1, last)];
        out[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * fraction));
    }
    return out;
}

}  // namespace engine
