// Frame-time percentiles over the last 300 frames.
#include "engine/platform/sdl/frame_stats.hpp"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Checks the percentile rule on its own, then feeds frame times in seconds through FrameStats and
// reads the figures back in milliseconds.
TEST(FrameStats, PercentilesUseTheNearestRank) {
    const double values[] = {5, 1, 4, 2, 3, 10, 9, 8, 7, 6};
    struct Case {
        // The rank is p percent of the count, rounded up and at least 1: 11% of 10 is 1.1, so rank
        // 2.
        double p;
        double expected;
    } cases[] = {{50, 5}, {90, 9}, {99, 10}, {100, 10}, {0, 1}, {10, 1}, {11, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameStats::Percentile(values, 10, c.p), c.expected) << c.p;
    }
    // No values give 0.
    EXPECT_EQ(FrameStats::Percentile(values, 0, 50), 0);
}

TEST(FrameStats, OnlyTheLastWindowOfFramesCounts) {
    FrameStats stats;
    for (int i = 0; i < 1000; ++i) stats.Add(0.100, 0.050);  // a slow start, long gone
    for (std::size_t i = 0; i < FrameStats::kWindow; ++i) {
        stats.Add(i + 3 == FrameStats::kWindow ? 0.040 : 0.016, 0.004);  // one hitch
    }
    FrameFigures figures;
    stats.Fill(figures);
    EXPECT_EQ(stats.Count(), FrameStats::kWindow);
    // Counts all frames ever added, 1000 + 300, unlike Count().
    EXPECT_EQ(figures.frames, 1300);
    EXPECT_DOUBLE_EQ(figures.frameP50, 16);
    EXPECT_DOUBLE_EQ(figures.frameP90, 16);
    EXPECT_DOUBLE_EQ(figures.frameP99, 16) << "one frame in 300 is under the 1% tail";
    EXPECT_DOUBLE_EQ(figures.workP99, 4);
    // The mean over the window is (299 * 16 + 40) / 300 = 16.08 ms.
    EXPECT_NEAR(figures.fps, 1 / 0.01608, 0.05);
    EXPECT_NE(figures.Format().find("p99 16.00"), std::string::npos) << figures.Format();
}

}  // namespace
}  // namespace engine::testing
