/*
 * Keeps the latest frame and work times in two parallel rings and turns them into the time figures
 * and text of the debug report. Add stores seconds, Fill condenses them into milliseconds and a
 * frame rate, and Format prints whatever the struct holds, so Fill has to run first for current
 * times.
 */
#include "engine/platform/sdl/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

std::string FrameFigures::Format() const {
    char buffer[512];
    std::string bodyText = bodies < 0 ? std::string("-") : std::to_string(bodies);
    std::snprintf(buffer, sizeof buffer,
                  "fps %.1f  frames %lld  drawn %lld\n"
                  "frame ms  p50 %.2f  p90 %.2f  p99 %.2f\n"
                  "work ms  p50 %.2f  p90 %.2f  p99 %.2f\n"
                  "draw ms  batches %.2f  rasterise %.2f\n"
                  "objects %zu  bodies %s  draw calls %d  items %d",
                  fps, frames, drawn, frameP50, frameP90, frameP99, workP50, workP90, workP99,
                  prepareMs, submitMs, objects, bodyText.c_str(), drawCalls, drawItems);
    return buffer;
}

void FrameStats::Add(double frameSeconds, double workSeconds) {
    frame_[next_] = frameSeconds;
    work_[next_] = workSeconds;
    // Both arrays share this index, so one slot describes one frame; after kWindow frames the
    // oldest is overwritten.
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    ++total_;
}

double FrameStats::Percentile(const double* values, std::size_t count, double p) {
    if (count == 0) return 0;
    std::vector<double> sorted(values, values + count);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p% of the samples at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(count)));
    // For 5 samples p 50 gives ceil(2.5) = 3, the third smallest; p 0 would give rank 0, and the
    // index below would wrap.
    rank = std::clamp<std::size_t>(rank, 1, count);
    return sorted[rank - 1];
}

void FrameStats::Fill(FrameFigures& out) const {
    out.frames = total_;
    out.frameP50 = Percentile(frame_.data(), count_, 50) * 1000;
    out.frameP90 = Percentile(frame_.data(), count_, 90) * 1000;
    out.frameP99 = Percentile(frame_.data(), count_, 99) * 1000;
    out.workP50 = Percentile(work_.data(), count_, 50) * 1000;
    out.workP90 = Percentile(work_.data(), count_, 90) * 1000;
    out.workP99 = Percentile(work_.data(), count_, 99) * 1000;
    double sum = 0;
    for (std::size_t i = 0; i < count_; ++i) sum += frame_[i];
    // Total time, not averaged rates: 300 frames in 5 s give 60.
    out.fps = sum > 0 ? static_cast<double>(count_) / sum : 0;
}

}  // namespace engine
