#include "engine/audio/clip_source.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace engine::testing {
namespace {

// A ramp of `count` samples; `calls` counts the syntheses, `failures` makes the first ones
// throw.
ClipSource::Make Ramp(std::size_t count, std::shared_ptr<std::atomic<int>> calls,
                      std::shared_ptr<std::atomic<int>> failures = nullptr) {
    return [count, calls, failures] {
        ++*calls;
        if (failures && failures->fetch_sub(1) > 0) throw std::runtime_error("no memory");
        PcmClip clip;
        for (std::size_t i = 0; i < count; ++i)
            clip.samples.push_back(static_cast<std::int16_t>(i));
        return clip;
    };
}

TEST(ClipSource, EveryWayOfAskingGivesTheSameSamplesMadeOnce) {
    struct Case {
        const char* name;
        bool prepare;       // started on the worker first
        bool prepareTwice;  // and asked to start again
    };
    const Case cases[] = {
        {"made in the caller's thread", false, false},
        {"made on the worker", true, false},
        {"started twice on the worker", true, true},
    };
    for (const Case& c : cases) {
        auto calls = std::make_shared<std::atomic<int>>(0);
        ClipSource source(500, Ramp(500, calls));
        EXPECT_NEAR(source.Seconds(), 500.0 / kClipSampleRate, 1e-12) << c.name;
        EXPECT_FALSE(source.Ready()) << c.name;
        if (c.prepare) source.Prepare();
        if (c.prepareTwice) source.Prepare();
        const PcmClip& samples = source.Samples();
        ASSERT_EQ(samples.samples.size(), 500u) << c.name;
        EXPECT_EQ(samples.samples[499], 499) << c.name;
        EXPECT_EQ(&source.Samples(), &samples) << c.name;
        source.Prepare();  // made already: nothing to start
        EXPECT_TRUE(source.Ready()) << c.name;
        EXPECT_TRUE(source.Synthesized()) << c.name;
        EXPECT_EQ(calls->load(), 1) << c.name;
    }
}

TEST(ClipSource, SamplesMadeBeforeAreReadyAndNotSynthesized) {
    auto pcm = std::make_shared<PcmClip>();
    pcm->samples.assign(44100, 7);
    ClipSource source(pcm);
    EXPECT_TRUE(source.Ready());
    EXPECT_DOUBLE_EQ(source.Seconds(), 1.0);
    EXPECT_EQ(&source.Samples(), pcm.get());
    EXPECT_FALSE(source.Synthesized());
    ClipSource none(nullptr);
    EXPECT_EQ(none.SampleCount(), 0u);
    EXPECT_TRUE(none.Samples().samples.empty());
}

// A failure on the worker is tried again where the samples are asked for; one there is
// thrown to the caller, and the next ask tries again.
TEST(ClipSource, AFailedSynthesisIsTriedAgainAndReportedToTheCaller) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto failures = std::make_shared<std::atomic<int>>(2);
    ClipSource source(10, Ramp(10, calls, failures));
    source.Prepare();
    EXPECT_THROW(source.Samples(), std::runtime_error);  // the worker's try and this one
    EXPECT_FALSE(source.Ready());
    EXPECT_EQ(source.Samples().samples.size(), 10u);
    EXPECT_EQ(calls->load(), 3);
}

}  // namespace
}  // namespace engine::testing
