/*
 * Maps a corner in Hz, limited to 1..22050, to a smoothing coefficient: 1000 Hz gives 1 -
 * exp(-0.1425), about 0.133.
 */
#include "engine/audio/oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/pcm_clip.hpp"

namespace engine {

void OnePoleFilter::SetCutoff(double hz) {
    const double limited = std::clamp(hz, 1.0, kClipSampleRate * 0.5);
    coefficient_ =
        static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * limited / kClipSampleRate));
}

}  // namespace engine
