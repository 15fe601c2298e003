// A whole level simulated headless through the program's own runner (app::Run, as
// `tenthwave --headless --scene Level01 --seconds S` runs it): game seconds simulated per
// wall second of the frame loop, against the aim of 1,000 times real time. Start-up (sprites,
// clips, the scene) is timed apart and not counted in the rate.
//
// Input: a script that holds the stick right and keeps fire pressed from the first frames.
// The run is bounded by game time (kLevelSeconds, about what a level lasts); a line
// "Level complete" in the log says whether the level was won within the bound.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/core/log.hpp"

namespace {

constexpr double kAim = 1000;          // game seconds per wall second
constexpr double kLevelSeconds = 420;  // game seconds a run may last
constexpr const char* kLevel = "Level01";
constexpr const char* kInputScript = R"([
  {"frame": 0, "move": 1.0},
  {"frame": 1, "press": "ShootButton"}
])";

// A data directory of its own for each run, with the tutorial already seen (it would stop
// time until closed); removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-level-run-XXXXXX");
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Write(const char* name, const char* text) const {
        std::ofstream out(path_ / name);
        out << text;
        return static_cast<bool>(out);
    }

  private:
    std::filesystem::path path_;
};

struct Figures {
    double rate = 0;  // game seconds per wall second of the frame loop
    double gameSeconds = 0;
    double loopSeconds = 0;
    double startSeconds = 0;
    bool complete = false;  // "Level complete" was logged
};
std::vector<Figures> gRuns;

void BM_Level01Headless(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir dir;
        std::filesystem::create_directories(dir.Path() / "data");
        if (dir.Path().empty() || !dir.Write("data/settings.json", R"({"tutCount": 0})") ||
            !dir.Write("input.json", kInputScript)) {
            state.SkipWithError("cannot write the run's data directory");
            return;
        }
        app::Options options;
        options.headless = true;
        options.scene = kLevel;
        options.seconds = kLevelSeconds;
        options.seed = 1;
        options.dataDir = (dir.Path() / "data").string();
        options.script = (dir.Path() / "input.json").string();

        engine::LogCapture log;
        app::RunReport report;
        const auto start = std::chrono::steady_clock::now();
        const int status = app::Run(options, &report);
        const std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
        if (status != 0 || report.loopSeconds <= 0) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(report.loopSeconds);
        Figures f;
        f.gameSeconds = report.gameSeconds;
        f.loopSeconds = report.loopSeconds;
        f.startSeconds = total.count() - report.loopSeconds;
        f.rate = report.gameSeconds / report.loopSeconds;
        for (const std::string& line : log.Lines()) {
            if (line == "Level complete") f.complete = true;
        }
        gRuns.push_back(f);
        state.counters["game_s"] = f.gameSeconds;
        state.counters["game_s_per_wall_s"] = f.rate;
        state.counters["of_aim"] = f.rate / kAim;
        state.counters["startup_s"] = f.startSeconds;
    }
}
BENCHMARK(BM_Level01Headless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Figures& f : gRuns) {
        std::printf(
            "%s headless: %.0f game seconds in %.3f s of frames: %.0fx real time (%.2f of "
            "the %.0fx aim); start-up %.3f s; %s\n",
            kLevel, f.gameSeconds, f.loopSeconds, f.rate, f.rate / kAim, kAim, f.startSeconds,
            f.complete ? "level complete" : "level not complete in the bound");
    }
    return 0;
}
