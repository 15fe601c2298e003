#include "app/run_report.hpp"

#include <algorithm>
#include <cmath>

#include "app/process_memory.hpp"
#include "engine/core/log.hpp"

namespace app {
namespace {

// The value below which `part` of the sorted values lie (nearest rank), 0 when there are none.
double Percentile(std::vector<double> values, double part) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto rank = static_cast<std::size_t>(std::ceil(part * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

RunReport::RunReport(long long framesPerReport, std::FILE* out)
    : framesPerReport_(std::max(1LL, framesPerReport)), out_(out) {
    frameSeconds_.reserve(static_cast<std::size_t>(std::min(framesPerReport_, 1LL << 20)));
}

RunReport RunReport::EveryWallSeconds(double wallSecondsPerReport, std::FILE* out) {
    RunReport report(1LL << 16, out);
    report.wallSecondsPerReport_ = wallSecondsPerReport;
    return report;
}

void RunReport::FrameDone(engine::Runtime& runtime, double frameSeconds) {
    if (runtime.SceneLoads() != sceneLoads_) {
        sceneLoads_ = runtime.SceneLoads();
        if (engine::Scene* scene = runtime.ActiveScene()) engine::Log("Scene " + scene->Name());
    }
    frameSeconds_.push_back(frameSeconds);
    if (wallSecondsPerReport_ > 0) {
        wallSecondsSinceReport_ += frameSeconds;
        if (wallSecondsSinceReport_ < wallSecondsPerReport_) return;
        wallSecondsSinceReport_ -= wallSecondsPerReport_;
    } else if (runtime.GetTime().FrameCount() % framesPerReport_ != 0) {
        return;
    }
    std::fprintf(out_, "%s\n", Line(runtime).c_str());
    std::fflush(out_);
    frameSeconds_.clear();
}

std::string RunReport::Line(engine::Runtime& runtime) const {
    engine::Scene* scene = runtime.ActiveScene();
    char text[256];
    std::snprintf(text, sizeof text,
                  "report t=%.1f scene=%s frames=%lld objects=%zu rss_kb=%lld frame_ms_p50=%.2f "
                  "frame_ms_p99=%.2f",
                  runtime.GetTime().UnscaledTime(), scene ? scene->Name().c_str() : "-",
                  runtime.GetTime().FrameCount(), scene ? scene->ObjectCount() : 0,
                  ResidentKilobytes().value_or(-1), Percentile(frameSeconds_, 0.5) * 1000,
                  Percentile(frameSeconds_, 0.99) * 1000);
    return text;
}

}  // namespace app
