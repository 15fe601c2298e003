/*
 * Collects frame times into a histogram and prints a summary line whenever an interval is
 * complete. FrameDone adds each frame, decides whether the interval is over, prints and then
 * clears the counts; Finish prints what remains. Line and PercentileSeconds only read the current
 * counts, so they must run before the clearing.
 */
#include "app/run_report.hpp"

#include <algorithm>
#include <cmath>

#include "app/process_memory.hpp"
#include "engine/core/log.hpp"

namespace app {
// Raised to at least 1 because FrameDone takes the frame count modulo this number.
RunReport::RunReport(long long framesPerReport, std::FILE* out)
    : framesPerReport_(std::max(1LL, framesPerReport)), out_(out) {}

RunReport RunReport::EveryWallSeconds(double wallSecondsPerReport, std::FILE* out) {
    // The frame interval given here plays no part once the wall interval below is above zero, as
    // FrameDone then takes the other branch.
    RunReport report(1LL << 16, out);
    report.wallSecondsPerReport_ = wallSecondsPerReport;
    return report;
}

void RunReport::FrameDone(engine::Runtime& runtime, double frameSeconds) {
    // Compares load counts, not names, so a reload of the same scene can be noticed as well.
    if (runtime.SceneLoads() != sceneLoads_) {
        sceneLoads_ = runtime.SceneLoads();
        if (engine::Scene* scene = runtime.ActiveScene()) engine::Log("Scene " + scene->Name());
    }
    const double steps = std::max(0.0, frameSeconds) / kStepSeconds;
    // The limit is tested before the cast, as a double too large for the integer type must not be
    // converted. A frame of 0.5 s gives 50000 steps and goes into the last slot, 9999.
    const std::size_t step = steps >= static_cast<double>(frameSteps_.size() - 1)
                                 ? frameSteps_.size() - 1
                                 : static_cast<std::size_t>(steps);
    ++frameSteps_[step];
    ++framesInInterval_;
    longestFrame_ = std::max(longestFrame_, frameSeconds);
    if (wallSecondsPerReport_ > 0) {
        wallSecondsSinceReport_ += frameSeconds;
        if (wallSecondsSinceReport_ < wallSecondsPerReport_) return;
        // Subtracting instead of zeroing carries the excess over: with 10 s intervals, 10.3 s
        // leaves 0.3 s for the next, so the reports do not drift.
        wallSecondsSinceReport_ -= wallSecondsPerReport_;
    } else if (runtime.GetTime().FrameCount() % framesPerReport_ != 0) {
        return;
    }
    std::fprintf(out_, "%s\n", Line(runtime).c_str());
    // Flushed at once, so a reader of a pipe or file sees each line during the run.
    std::fflush(out_);
    std::fill(frameSteps_.begin(), frameSteps_.end(), 0);
    framesInInterval_ = 0;
    longestFrame_ = 0;
}

void RunReport::Finish(engine::Runtime& runtime) {
    if (framesInInterval_ == 0) return;
    std::fprintf(out_, "%s\n", Line(runtime).c_str());
    std::fflush(out_);
}

std::string RunReport::Line(engine::Runtime& runtime) const {
    engine::Scene* scene = runtime.ActiveScene();
    char text[256];
    // snprintf cuts the line at 255 characters, so a very long scene name costs figures at the
    // end.
    std::snprintf(text, sizeof text,
                  "report t=%.1f scene=%s frames=%lld objects=%zu rss_kb=%lld frame_ms_p50=%.2f "
                  "frame_ms_p99=%.2f",
                  runtime.GetTime().UnscaledTime(), scene ? scene->Name().c_str() : "-",
                  runtime.GetTime().FrameCount(), scene ? scene->ObjectCount() : 0,
                  ResidentKilobytes().value_or(-1), PercentileSeconds(0.5) * 1000,
                  PercentileSeconds(0.99) * 1000);
    return text;
}

double RunReport::PercentileSeconds(double part) const {
    if (framesInInterval_ == 0) return 0;
    // Nearest rank: with 10 frames, 0.5 gives rank 5 and 0.99 gives ceil(9.9) = 10. The clamp
    // keeps a part of 0 at the first frame.
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(part * static_cast<double>(framesInInterval_))), 1,
        framesInInterval_);
    std::uint64_t seen = 0;
    for (std::size_t step = 0; step + 1 < frameSteps_.size(); ++step) {
        seen += frameSteps_[step];
        // If the rank is reached in step 61, the answer is that step's upper edge, 62 × 10 µs =
        // 0.62 ms, or the longest frame if that was shorter.
        if (seen >= rank)
            return std::min(longestFrame_, (static_cast<double>(step) + 1) * kStepSeconds);
    }
    // The rank lies in the last slot, which has no upper edge, so the longest frame stands in.
    return longestFrame_;
}

}  // namespace app
