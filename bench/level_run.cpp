// A whole level simulated headless through the program's own runner (app::Run, as
// `tenthwave --headless --scene Level01 --seconds S` runs it): game seconds simulated per
// wall second of the frame loop, against the aim of 1,000 times real time. Start-up (sprites,
// clips, the scene) is timed apart and not counted in the rate.
//
// A first, untimed run finds the frame at which the log says "Level complete"; the timed
// runs stop there. A level not won within kLevelSeconds of game time (about what a level
// lasts) is run to that bound instead, and the summary says so.
//
// Input: the autoplay bot (--autoplay), which plays by the same presses as a finger.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/core/log.hpp"

namespace {

constexpr double kAim = 1000;          // game seconds per wall second
constexpr double kLevelSeconds = 420;  // game seconds a run may last
constexpr const char* kLevel = "Level01";
constexpr const char* kComplete = "Level complete";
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
    bool Write(const std::filesystem::path& name, const char* text) const {
        std::error_code ec;
        std::filesystem::create_directories((path_ / name).parent_path(), ec);
        std::ofstream out(path_ / name);
        out << text;
        return static_cast<bool>(out);
    }

  private:
    std::filesystem::path path_;
};

struct LevelRun {
    bool ok = false;
    app::RunSummary summary;
    double startSeconds = 0;       // wall seconds before the first frame and after the last
    long long completeFrame = -1;  // frame of "Level complete" (when logged)
};

// The frame number of the first "f=<frame> t=<s> Level complete" line of a frame-stamped log.
long long CompleteFrame(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string suffix = std::string(" ") + kComplete;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < suffix.size() || line.rfind("f=", 0) != 0 ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        return std::strtoll(line.c_str() + 2, nullptr, 10);
    }
    return -1;
}

// One run of the level: up to `frames` frames, else up to the game-time bound; with
// `findEnd`, its log is read for the frame the level was won in.
LevelRun PlayLevel(std::optional<long long> frames, bool findEnd) {
    LevelRun run;
    ScratchDir dir;
    if (dir.Path().empty() || !dir.Write("data/settings.json", R"({"tutCount": 0})")) {
        return run;
    }
    app::Options options;
    options.headless = true;
    options.scene = kLevel;
    options.seed = 1;
    options.dataDir = (dir.Path() / "data").string();
    options.autoplay = true;
    options.frames = frames;
    if (!frames) options.seconds = kLevelSeconds;
    if (findEnd) {
        options.logFile = (dir.Path() / "log.txt").string();
        options.logFrames = true;
    }
    const auto start = std::chrono::steady_clock::now();
    const int status = app::Run(options, &run.summary);
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
    if (findEnd) {
        // The runner leaves its log file open for whatever logs after it; later runs log
        // nowhere.
        engine::log::CloseFile();
        engine::log::SetFramePrefix(false);
        run.completeFrame = CompleteFrame(dir.Path() / "log.txt");
    }
    run.ok = status == 0 && run.summary.loopSeconds > 0;
    run.startSeconds = total.count() - run.summary.loopSeconds;
    return run;
}

struct Figures {
    double rate = 0;  // game seconds per wall second of the frame loop
    double gameSeconds = 0;
    double loopSeconds = 0;
    double startSeconds = 0;
};
std::vector<Figures> gRuns;
std::optional<long long> gEndFrame;  // the frame the level is won in, once known
bool gEndSought = false;

void BM_Level01Headless(benchmark::State& state) {
    if (!gEndSought) {
        gEndSought = true;
        LevelRun first = PlayLevel(std::nullopt, true);
        if (first.completeFrame > 0) gEndFrame = first.completeFrame;
    }
    for (auto _ : state) {
        LevelRun run = PlayLevel(gEndFrame, false);
        if (!run.ok) {
            state.SkipWithError("the level's run failed");
            return;
        }
        state.SetIterationTime(run.summary.loopSeconds);
        Figures f;
        f.gameSeconds = run.summary.gameSeconds;
        f.loopSeconds = run.summary.loopSeconds;
        f.startSeconds = run.startSeconds;
        f.rate = f.gameSeconds / f.loopSeconds;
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
            gEndFrame ? "run to the frame the level is won in"
                      : "the level was not won within the bound");
    }
    return 0;
}
