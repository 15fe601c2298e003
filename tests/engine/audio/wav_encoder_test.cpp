/*
 * Encodes five samples, including both 16-bit extremes, and checks the size, selected header
 * fields and sample bytes at their fixed offsets.
 */
#include "engine/audio/wav_encoder.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace engine::testing {
namespace {

TEST(WavEncoder, WritesAMono16BitFileWithTheSamplesLittleEndian) {
    PcmClip clip;
    clip.samples = {0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> wav = EncodeWav(clip);
    // Stops the test on a wrong size, since the reads below would run past a shorter buffer.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(wav[22], 1);                                     // mono
    // 44100 is 0xAC44, stored as 44 AC 00.
    EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, 44100);  // rate
    EXPECT_EQ(wav[34], 16);                                    // bits
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(wav[40], 10);
    const std::uint8_t samples[] = {0, 0, 1, 0, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x80};
    EXPECT_EQ(std::memcmp(wav.data() + 44, samples, 10), 0);
}

}  // namespace
}  // namespace engine::testing
