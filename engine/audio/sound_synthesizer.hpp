#pragma once

#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/sound_params.hpp"

namespace engine {

/// Renders a sound effect to mono 16-bit PCM at the clip sample rate. The result depends only
/// on `params` (noise comes from their seed), so the same file always gives the same clip.
/// The mix is clamped to full scale; a file loud enough to reach it is a data mistake that the
/// asset tests catch.
PcmClip SynthesizeSound(const SoundParams& params);

/// How many samples SynthesizeSound(params) gives, without synthesizing.
std::size_t SoundSampleCount(const SoundParams& params);

/// Converts a float mix (full scale = 1) to 16-bit samples, clamping at full scale.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix, float gain);

}  // namespace engine
