#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// The noise stage of a follow camera: a smooth, deterministic wobble of the view. The game's
/// camera shake drives the two gains; the profile (amplitude, frequency) is designer data.
/// The offset is amplitude × amplitudeGain × noise(phase), the phase advancing by frequency ×
/// frequencyGain × scaled seconds, so a paused game holds the view still and a change of
/// frequency never jumps. An amplitude gain of 0 gives an offset of exactly (0, 0).
class CameraNoise {
  public:
    /// Multiplies the amplitude; 0 switches the noise off.
    float amplitudeGain = 0;
    /// Multiplies the frequency.
    float frequencyGain = 1;
    /// Largest offset at an amplitude gain of 1, world units.
    float amplitude = 0.15f;
    /// Bumps per second at a frequency gain of 1.
    float frequency = 10;
    /// Picks the noise pattern; two cameras with one seed shake alike.
    int seed = 1;

    static void Describe(Describer<CameraNoise>& d);

    /// Advances by `scaledSeconds` and returns the view offset, world units.
    Vec2 Advance(float scaledSeconds);
    /// The offset last returned by Advance.
    Vec2 Offset() const { return offset_; }

  private:
    double phase_ = 0;
    Vec2 offset_;
};

}  // namespace engine
