/*
 * Writes a clip as a 44-byte RIFF header followed by its samples. Numbers go out byte by byte, so
 * the result is little-endian on any host.
 */
#include "engine/audio/wav_encoder.hpp"

#include <string_view>

namespace engine {
namespace {

// Lowest byte first: 44100 in 4 bytes becomes 44 AC 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per frame
    Put(out, 16, 2);        // bits per sample
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (const std::int16_t s : clip.samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace engine
