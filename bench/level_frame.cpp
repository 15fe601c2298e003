// One frame of a level as it is played, headless: LevelNN with its hero, canvas, wave director
// and sound manager, the fire button held down and the hero running to and fro, after a
// minute of play (waves under way, enemies coming). Logic and physics, and the draw list with
// BM_LevelFrameDrawn (collected and rasterized in software every frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/game_options.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/ui/widget_system.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 3600;
constexpr int kFramesPerTurn = 90;  // the hero turns round every 1.5 s

struct Level {
    Level(const std::string& name, bool drawn)
        : clips(TW_ASSETS_DIR), runtime(bench::GameOptions()) {
        engine::log::SetEcho(false);
        runtime.Provide<engine::AudioDevice>(&audio);
        runtime.Provide<engine::ClipLibrary>(&clips);
        engine::SdlPlatformOptions platformOptions;
        platformOptions.headless = true;
        platformOptions.headlessDrawing =
            drawn ? engine::HeadlessDrawing::EveryFrame : engine::HeadlessDrawing::None;
        platform = engine::SdlPlatform::Create(runtime, platformOptions);
        runtime.Settings().SetInt("tutCount", 0);  // no tutorial stopping time
        runtime.LoadScene(name);
        Frame();
        runtime.ActiveScene()->System<engine::WidgetSystem>().PressWidget("ShootButton");
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    ~Level() { runtime.CreateEmptyScene("End"); }

    void Frame() {
        if (frame % kFramesPerTurn == 0) {
            const float move = (frame / kFramesPerTurn) % 2 == 0 ? 0.7f : -0.7f;
            runtime.ActiveScene()->System<engine::WidgetSystem>().SetJoystickValue("MoveJoystick",
                                                                                   {move, 0});
        }
        ++frame;
        runtime.Frame(kFrame);
    }

    engine::RecordingAudioDevice audio;
    engine::ClipLibrary clips;
    engine::Runtime runtime;
    std::unique_ptr<engine::SdlPlatform> platform;
    long long frame = 0;
};

void Run(benchmark::State& state, const char* name, bool drawn) {
    Level level(name, drawn);
    if (!level.platform) {
        state.SkipWithError("the headless platform does not open");
        return;
    }
    for (auto _ : state) level.Frame();
    state.counters["objects"] = static_cast<double>(level.runtime.ActiveScene()->ObjectCount());
}

void BM_LevelFrame(benchmark::State& state, const char* name) {
    Run(state, name, false);
}
void BM_LevelFrameDrawn(benchmark::State& state, const char* name) {
    Run(state, name, true);
}
// A fixed number of frames, so that every run times the same stretch of play.
BENCHMARK_CAPTURE(BM_LevelFrame, Level01, "Level01")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_LevelFrame, Level04, "Level04")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_LevelFrameDrawn, Level01, "Level01")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
