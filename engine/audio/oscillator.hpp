#pragma once

#include <cstdint>

#include "engine/audio/noise_source.hpp"
#include "engine/audio/waveform.hpp"

namespace engine {

/// One running tone generator at the clip sample rate. The phase runs on across frequency
/// changes, so slides and vibrato stay click-free.
class Oscillator {
  public:
    /// `seed` feeds the noise waveform only.
    Oscillator(Waveform wave, std::uint32_t seed) : wave_(wave), noise_(seed) {}

    /// Next sample in [-1, 1] at `frequency` (Hz); `duty` (0..1) is the high share of a
    /// square period.
    float Next(double frequency, float duty);

  private:
    Waveform wave_;
    double phase_ = 0.0;  // position in the current period, 0..1
    NoiseSource noise_;
    float held_ = 0.0f;  // the noise value of the current period
    bool started_ = false;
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

}  // namespace engine
