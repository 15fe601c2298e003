#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The sample rate every clip is synthesized at; devices convert to their own rate.
inline constexpr int kClipSampleRate = 44100;

/// A mono 16-bit sound, ready to hand to an audio device.
struct PcmClip {
    int sampleRate = kClipSampleRate;   ///< samples per second
    std::vector<std::int16_t> samples;  ///< mono, full scale -32768..32767

    /// Length in seconds.
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace engine
