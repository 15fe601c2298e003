// --report-every: the interval's frame-time percentiles are read from fixed 10 µs steps, so a
// wall minute of a million frames keeps no list of them; the figures stay those of the frames.
#include "app/run_report.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace app::testing {
namespace {

struct PercentileCase {
    const char* what;
    std::vector<double> frameSeconds;
    double p50;
    double p99;
};

class RunReportPercentiles : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(RunReportPercentiles, AreTheFramesOwnToTheStepAbove) {
    const PercentileCase& c = GetParam();
    engine::Runtime runtime{engine::RuntimeOptions{
        .assetsDir = TW_FIXTURES_DIR "/fixtures/cycle_assets", .dataDir = {}}};
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    RunReport report = RunReport::EveryWallSeconds(1e9, sink);  // no line within the case
    for (double seconds : c.frameSeconds) report.FrameDone(runtime, seconds);
    // Never below the frame's own time, at most one step above it.
    EXPECT_GE(report.PercentileSeconds(0.5), c.p50 - 1e-12) << c.what;
    EXPECT_LE(report.PercentileSeconds(0.5), c.p50 + 1.001e-5) << c.what;
    EXPECT_GE(report.PercentileSeconds(0.99), c.p99 - 1e-12) << c.what;
    EXPECT_LE(report.PercentileSeconds(0.99), c.p99 + 1.001e-5) << c.what;
    std::fclose(sink);
}

std::vector<double> Ramp() {  // 1 ms, 2 ms, ... 100 ms
    std::vector<double> frames;
    for (int i = 1; i <= 100; ++i) frames.push_back(i * 1e-3);
    return frames;
}

const PercentileCase kCases[] = {
    {"no frames", {}, 0, 0},
    {"one frame on a step", {2e-3}, 2e-3, 2e-3},
    {"a frame between steps", {2.004e-3}, 2.004e-3, 2.004e-3},
    {"a million equal frames", std::vector<double>(1'000'000, 1e-3), 1e-3, 1e-3},
    {"a ramp", Ramp(), 50e-3, 99e-3},
    {"one long frame beyond the steps", {1e-3, 1e-3, 1e-3, 0.25}, 1e-3, 0.25},
    {"a negative time counts as none", {-1.0, 3e-3}, 0, 3e-3},
};

INSTANTIATE_TEST_SUITE_P(Report, RunReportPercentiles, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace app::testing
