#include "engine/audio/oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/pcm_clip.hpp"

namespace engine {

float Oscillator::Next(double frequency, float duty) {
    const double step = std::max(frequency, 0.0) / kClipSampleRate;
    if (wave_ == Waveform::Noise && !started_) held_ = noise_.Next();
    started_ = true;
    const double p = phase_;
    phase_ += step;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Waveform::Noise) held_ = noise_.Next();
    }
    switch (wave_) {
        case Waveform::Square:
            return p < duty ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Waveform::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Waveform::Noise:
            return held_;
    }
    return 0.0f;
}

void OnePoleFilter::SetCutoff(double hz) {
    const double limited = std::clamp(hz, 1.0, kClipSampleRate * 0.5);
    coefficient_ =
        static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * limited / kClipSampleRate));
}

}  // namespace engine
