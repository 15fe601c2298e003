#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace engine::testing {

/// Largest absolute sample value.
inline int Peak(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

/// Root mean square, in sample units.
inline double Rms(std::span<const std::int16_t> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Sign changes per sample: a plain measure of pitch.
inline double ZeroCrossingRate(std::span<const std::int16_t> samples) {
    if (samples.size() < 2) return 0.0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return static_cast<double>(crossings) / static_cast<double>(samples.size() - 1);
}

}  // namespace engine::testing
