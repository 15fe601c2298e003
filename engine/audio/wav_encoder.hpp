#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/pcm_clip.hpp"

namespace engine {

/// The clip as the bytes of a 16-bit mono RIFF/WAVE file (for listening to and measuring
/// clips outside the game).
std::vector<std::uint8_t> EncodeWav(const PcmClip& clip);

}  // namespace engine
