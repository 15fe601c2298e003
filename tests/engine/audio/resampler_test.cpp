/*
 * Resamples a synthetic 16-bit sine and judges the result by its length and by how often it
 * crosses zero, so no reference audio is needed. The same loop feeds in pitches far outside the
 * playable range and NaN, which must still give a bounded length. ClampPitch is checked apart,
 * since its limits are tighter than those Resample applies by itself.
 */
#include "engine/audio/resampler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/engine/audio/audio_rig.hpp"

namespace engine::testing {
namespace {

std::vector<std::int16_t> Sine(std::size_t count, double cyclesPerSample) {
    std::vector<std::int16_t> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        s[i] = static_cast<std::int16_t>(
            std::lround(10000 * std::sin(2 * std::numbers::pi * cyclesPerSample * i)));
    }
    return s;
}

TEST(Resampler, PitchScalesLengthAndFrequencyInverselyAndIsBounded) {
    const std::vector<std::int16_t> tone = Sine(44100, 0.01);
    struct Case {
        double pitch;
        double length;
    };
    // Length is 44100 divided by the pitch, so 1.5 gives 29400. Pitch 1000 is cut to four times
    // kMaxPitch, 0 is raised to a quarter of kMinPitch, and NaN counts as 1.
    const Case cases[] = {{2.0, 22050},
                          {0.5, 88200},
                          {1.0, 44100},
                          {1.5, 29400},
                          {1000.0, 44100 / kMaxPitch / 4},
                          {0.0, 44100 / kMinPitch * 4},
                          {std::numeric_limits<double>::quiet_NaN(), 44100}};
    for (const Case& c : cases) {
        const std::vector<std::int16_t> out = Resample(tone, c.pitch);
        EXPECT_NEAR(static_cast<double>(out.size()), c.length, 1.0) << c.pitch;
        if (c.pitch > 0.25 && c.pitch < 4) {
            EXPECT_NEAR(ZeroCrossingRate(out) / ZeroCrossingRate(tone), c.pitch, 0.02 * c.pitch);
        }
    }
    EXPECT_TRUE(Resample({}, 2.0).empty());
}

TEST(Resampler, ClampPitchKeepsPlaybackWithinRange) {
    EXPECT_EQ(ClampPitch(2.0), 2.0);
    EXPECT_EQ(ClampPitch(0.0), kMinPitch);
    EXPECT_EQ(ClampPitch(-3.0), kMinPitch);
    EXPECT_EQ(ClampPitch(1e9), kMaxPitch);
    // Infinity falls back to 1, unlike the large but finite 1e9, which goes to the upper limit.
    EXPECT_EQ(ClampPitch(std::numeric_limits<double>::infinity()), 1.0);
}

}  // namespace
}  // namespace engine::testing
