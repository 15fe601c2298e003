// Start-up and scene loads, headless. Start-up is everything up to the first frame of the
// menu: components registered, runtime and services made, the platform opened, Menu loaded and
// one frame run (aim: under 50 ms). A level load is Level01..Level04 loaded into a running
// game whose clip library has not met them yet, as on the first visit (aim: under 5 ms each).
//
// Each figure is measured twice in the same run: "Lazy" as the game runs (the recording device
// needs only clip lengths, so nothing is synthesized), and "Eager" with a device that makes
// every clip's samples as it is registered, which is what loading cost when synthesis came
// with registration. Counters: aim_ms, x_aim (the measured time over the aim; under 1 meets
// it) and synthesized (clips synthesized per iteration). BM_ProgramRunToFirstMenuFrame is the
// program's own start-up (app::Run, settings on disk), for comparison with the parts above.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.hpp"
#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/platform/headless/logging_web_pages.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"

namespace {

constexpr double kStartupAimMs = 50.0;
constexpr double kLevelLoadAimMs = 5.0;
constexpr float kFrame = 1.0f / 60.0f;

// A recording device that has every clip synthesized at registration.
class EagerDevice final : public engine::AudioDevice {
  public:
    using AudioDevice::RegisterClip;
    engine::ClipId RegisterClip(std::string_view name, std::shared_ptr<engine::ClipSource> clip,
                                engine::AudioBus bus) override {
        if (clip) clip->Samples();
        return inner_.RegisterClip(name, std::move(clip), bus);
    }
    void PlayOneShot(engine::ClipId clip, float volume, float pitch) override {
        inner_.PlayOneShot(clip, volume, pitch);
    }
    engine::VoiceId PlayVoice(engine::VoiceId voice, engine::ClipId clip, float volume, float pitch,
                              bool loop) override {
        return inner_.PlayVoice(voice, clip, volume, pitch, loop);
    }
    void StopVoice(engine::VoiceId voice) override { inner_.StopVoice(voice); }
    bool IsVoicePlaying(engine::VoiceId voice) const override {
        return inner_.IsVoicePlaying(voice);
    }
    void SetBusVolume(engine::AudioBus bus, float volume) override {
        inner_.SetBusVolume(bus, volume);
    }
    float BusVolume(engine::AudioBus bus) const override { return inner_.BusVolume(bus); }
    void SetMuted(bool muted) override { inner_.SetMuted(muted); }
    bool Muted() const override { return inner_.Muted(); }
    void PauseAll() override { inner_.PauseAll(); }
    void ResumeAll() override { inner_.ResumeAll(); }
    bool Paused() const override { return inner_.Paused(); }

  private:
    engine::RecordingAudioDevice inner_;
};

std::unique_ptr<engine::AudioDevice> MakeDevice(bool eager) {
    if (eager) return std::make_unique<EagerDevice>();
    return std::make_unique<engine::RecordingAudioDevice>();
}

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    options.dataDir.clear();  // settings in memory
    return options;
}

// The timed part of each iteration, on the same clock as the figure beside it, for the
// ratio to the aim.
class Stopwatch {
  public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop() { total_ += std::chrono::steady_clock::now() - start_; }
    double Milliseconds() const {
        return std::chrono::duration<double, std::milli>(total_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::duration total_{};
};

void ReportAim(benchmark::State& state, const Stopwatch& watch, double aimMs, double synthesized) {
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["aim_ms"] = aimMs;
    state.counters["x_aim"] = watch.Milliseconds() / iterations / aimMs;
    state.counters["synthesized"] = synthesized;
}

engine::SdlPlatformOptions HeadlessPlatform() {
    engine::SdlPlatformOptions options;
    options.headless = true;
    options.headlessDrawing = engine::HeadlessDrawing::None;  // as --headless without --screenshot
    return options;
}

// The program's start-up as app::Run does it for --headless, in the order it does it.
void BM_StartupToFirstMenuFrame(benchmark::State& state, bool eager) {
    engine::log::SetEcho(false);
    std::size_t synthesized = 0;
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        app::RegisterAllComponents();
        std::unique_ptr<engine::AudioDevice> audio = MakeDevice(eager);
        engine::ClipLibrary clips(TW_ASSETS_DIR);
        engine::LoggingWebPages pages;
        {
            engine::Runtime runtime(Options());
            runtime.Provide<engine::AudioDevice>(audio.get());
            runtime.Provide<engine::ClipLibrary>(&clips);
            runtime.Provide<engine::WebPages>(&pages);
            std::unique_ptr<engine::SdlPlatform> platform =
                engine::SdlPlatform::Create(runtime, HeadlessPlatform());
            if (!platform) {
                state.SkipWithError("the headless platform does not open");
                return;
            }
            runtime.LoadScene("Menu");
            runtime.Frame(kFrame);
            watch.Stop();
            state.PauseTiming();  // taking it down is not start-up
            synthesized = clips.SynthesizedCount();
        }
        state.ResumeTiming();
    }
    ReportAim(state, watch, kStartupAimMs, static_cast<double>(synthesized));
}
BENCHMARK_CAPTURE(BM_StartupToFirstMenuFrame, Lazy, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupToFirstMenuFrame, Eager, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole of app::Run for `--headless --scene Menu --frames 1`, settings on disk included.
void BM_ProgramRunToFirstMenuFrame(benchmark::State& state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / "tenthwave-bench-startup";
    std::filesystem::create_directories(dataDir);
    app::Options options;
    options.headless = true;
    options.scene = "Menu";
    options.frames = 1;
    options.dataDir = dataDir.string();
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const int status = app::Run(options);
        watch.Stop();
        if (status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(dataDir);
    ReportAim(state, watch, kStartupAimMs, 0);
}
BENCHMARK(BM_ProgramRunToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level scene loaded from the menu of a running game, with a clip library that has not
// loaded that level's clips yet (a new one each time, as on the first visit).
void BM_LevelLoad(benchmark::State& state, const std::string& level, bool eager) {
    engine::log::SetEcho(false);
    app::RegisterAllComponents();
    std::unique_ptr<engine::AudioDevice> audio = MakeDevice(eager);
    auto clips = std::make_unique<engine::ClipLibrary>(TW_ASSETS_DIR);
    engine::Runtime runtime(Options());
    runtime.Provide<engine::AudioDevice>(audio.get());
    runtime.Provide<engine::ClipLibrary>(clips.get());
    std::unique_ptr<engine::SdlPlatform> platform =
        engine::SdlPlatform::Create(runtime, HeadlessPlatform());
    if (!platform) {
        state.SkipWithError("the headless platform does not open");
        return;
    }
    runtime.LoadScene("Menu");
    runtime.Frame(kFrame);
    std::size_t synthesized = 0;
    Stopwatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.CreateEmptyScene("Between");  // the last copy is taken down untimed
        clips = std::make_unique<engine::ClipLibrary>(TW_ASSETS_DIR);
        runtime.Provide<engine::ClipLibrary>(clips.get());
        state.ResumeTiming();
        watch.Start();
        runtime.LoadScene(level);
        watch.Stop();
        state.PauseTiming();
        synthesized = clips->SynthesizedCount();
        state.ResumeTiming();
    }
    ReportAim(state, watch, kLevelLoadAimMs, static_cast<double>(synthesized));
}
// Each level, lazily and eagerly, in real time as the start-up: the clock is the player's.
const bool kLevelLoadsRegistered = [] {
    // The levels of the scene index, in its order.
    for (const std::string& level :
         engine::ReadJsonFile(TW_ASSETS_DIR "/scenes/index.json").get<std::vector<std::string>>()) {
        if (!level.starts_with("Level")) continue;
        for (bool eager : {false, true}) {
            const std::string name =
                std::string("BM_LevelLoad/") + level + (eager ? "_Eager" : "_Lazy");
            benchmark::RegisterBenchmark(name.c_str(), BM_LevelLoad, level, eager)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

// What lazy synthesis moves to a clip's first use: every clip of one bus synthesized from its
// file, with the slowest clip's time (the longest a first play of an effect can take in the
// frame that asks for it; music is made on a worker and never waits in a frame).
void BM_SynthesizeEveryClip(benchmark::State& state, engine::AudioBus bus) {
    engine::ClipLibrary library(TW_ASSETS_DIR);
    library.LoadAll();
    std::vector<const engine::LibraryClip*> clips;
    for (const auto& [name, clip] : library.Loaded()) {
        if (clip.bus == bus) clips.push_back(&clip);
    }
    double slowestMs = 0;
    std::string slowest;
    for (auto _ : state) {
        for (const engine::LibraryClip* clip : clips) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(engine::SynthesizeFile(clip->file, clip->bus));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (ms > slowestMs) {
                slowestMs = ms;
                slowest = clip->name;
            }
        }
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["slowest_ms"] = slowestMs;
    state.SetLabel("slowest: " + slowest);
}
BENCHMARK_CAPTURE(BM_SynthesizeEveryClip, Effects, engine::AudioBus::Effects)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeEveryClip, Music, engine::AudioBus::Music)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
