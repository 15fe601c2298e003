// The boss fights drawn in a real window, one case per level: after an 8 s lead-in, 600
// frames (10 s of the fight) each simulated, drawn and presented, without vsync or pacing.
// Without DISPLAY a virtual X server is started for the run (Xvfb); with none to be had the
// cases skip and say why. Each level runs on the renderer SDL picks for a window first (with
// Mesa on a virtual display: OpenGL drawn by the CPU) and on SDL's software renderer, which
// our own rasterizer draws for.
//
// Counters: frame P50 / P99 (ms, from start to presented), the draw part of the frame
// (batching plus submitting, ms), draw calls per frame (the most in any frame, and the mean)
// and draw-list items. The summary at the end sets them beside the aims: P99 under 16.7 ms
// with at most 8 draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/boss_fight.hpp"
#include "bench/support/virtual_display.hpp"
#include "engine/platform/sdl/frame_stats.hpp"

namespace {

constexpr double kFrameAimMs = 16.7;
constexpr int kDrawCallAim = 8;
constexpr int kFramesMeasured = 600;

bench::VirtualDisplay* gDisplay = nullptr;

struct Result {
    std::string name;
    std::string renderer;
    double p50 = 0, p99 = 0, drawP99 = 0;
    int callsMax = 0;
    double callsMean = 0;
    bool bossPresent = false;
};
std::vector<Result> gResults;

double Percentile(std::vector<double> values, double p) {
    return engine::FrameStats::Percentile(values.data(), values.size(), p);
}

void DrawFight(benchmark::State& state, const bench::FightCase& fight, bool software) {
    if (!gDisplay->Ready()) {
        state.SkipWithError(gDisplay->Problem().c_str());
        return;
    }
    // SDL reads its hints from the environment when the renderer is made.
    if (software) setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::SdlPlatformOptions options;
    options.vsync = false;
    options.paceFrames = false;
    std::string error;
    std::unique_ptr<bench::BossFight> f = bench::BossFight::Open(fight, options, &error);
    if (software) unsetenv("SDL_RENDER_DRIVER");
    if (!f) {
        state.SkipWithError(("cannot draw in a window: " + error).c_str());
        return;
    }
    std::vector<double> frameMs, drawMs;
    std::vector<int> calls;
    double items = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f->Frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        const engine::FrameFigures figures = f->platform->Figures();
        frameMs.push_back(took.count() * 1000);
        drawMs.push_back(figures.prepareMs + figures.submitMs);
        calls.push_back(figures.drawCalls);
        items += figures.drawItems;
    }
    Result r;
    r.name = fight.level;
    r.renderer = f->platform->RendererName();
    r.p50 = Percentile(frameMs, 50);
    r.p99 = Percentile(frameMs, 99);
    r.drawP99 = Percentile(drawMs, 99);
    r.callsMax = *std::max_element(calls.begin(), calls.end());
    double sum = 0;
    for (int c : calls) sum += c;
    r.callsMean = sum / static_cast<double>(calls.size());
    r.bossPresent = f->BossPresent();
    state.counters["p50_ms"] = r.p50;
    state.counters["p99_ms"] = r.p99;
    state.counters["draw_p99_ms"] = r.drawP99;
    state.counters["calls_max"] = r.callsMax;
    state.counters["calls_mean"] = r.callsMean;
    state.counters["items"] = items / static_cast<double>(calls.size());
    state.SetLabel(r.renderer + (r.bossPresent ? "" : ", boss gone"));
    gResults.push_back(r);
}

void PrintSummary() {
    if (gResults.empty()) return;
    std::printf("\nboss fights against the aims (frame P99 < %.1f ms, draw calls <= %d):\n",
                kFrameAimMs, kDrawCallAim);
    for (const Result& r : gResults) {
        std::printf(
            "  %s on %-9s frame P50 %6.2f ms  P99 %6.2f ms (%.2f of the aim)  draw P99 %5.2f ms"
            "  draw calls max %d, mean %.1f (%.2f of the aim)%s\n",
            r.name.c_str(), r.renderer.c_str(), r.p50, r.p99, r.p99 / kFrameAimMs, r.drawP99,
            r.callsMax, r.callsMean, static_cast<double>(r.callsMax) / kDrawCallAim,
            r.bossPresent ? "" : "  (the boss was gone)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::VirtualDisplay display;
    gDisplay = &display;
    if (!display.Ready())
        std::fprintf(stderr, "draw_fight: skipped: %s\n", display.Problem().c_str());
    for (const bench::FightCase& fight : bench::kFights) {
        for (bool software : {false, true}) {
            const std::string name = std::string("BM_DrawBossFight/") + fight.level +
                                     (software ? "/software" : "/window");
            benchmark::RegisterBenchmark(name.c_str(), DrawFight, fight, software)
                ->Iterations(kFramesMeasured)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
