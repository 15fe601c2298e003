#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/noise_source.hpp"
#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/waveform.hpp"

namespace engine {

/// One running tone generator at the clip sample rate. The phase runs on across frequency
/// changes, so slides and vibrato stay click-free.
class Oscillator {
  public:
    /// `seed` feeds the noise waveform only.
    Oscillator(Waveform wave, std::uint32_t seed)
        : wave_(wave), noise_(seed), held_(noise_.Next()) {}

    /// Sets the pitch in Hz (kept until set again; slides set it every few samples).
    void SetFrequency(double hz) { step_ = std::max(hz, 0.0) / kClipSampleRate; }
    /// Next sample in [-1, 1]; `duty` (0..1) is the high share of a square period.
    float Next(float duty);

  private:
    Waveform wave_;
    double phase_ = 0.0;  // position in the current period, 0..1
    double step_ = 0.0;   // phase advance per sample
    NoiseSource noise_;
    float held_;  // the noise value of the current period
};

/// One-pole filter: low-pass output and, by subtraction, high-pass output.
class OnePoleFilter {
  public:
    /// Sets the corner frequency in Hz (clip sample rate).
    void SetCutoff(double hz);
    /// Low-passed `x`.
    float LowPass(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }
    /// High-passed `x` (what the low-pass removes).
    float HighPass(float x) { return x - LowPass(x); }

  private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// Inline: it runs for every sample of every clip.
inline float Oscillator::Next(float duty) {
    const double p = phase_;
    phase_ += step_;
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
        case Waveform::Sine: {
            // Parabola through each half-period, then one refinement step: within 0.1% of
            // sin, at a fraction of its cost.
            const float x = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
            const float y = 1.0f - x * x;
            const float s = p < 0.5 ? y : -y;
            return 0.225f * (s * std::abs(s) - s) + s;
        }
        case Waveform::Noise:
            return held_;
    }
    return 0.0f;
}

}  // namespace engine
