#include "app/runner.hpp"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/game_components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/load_error.hpp"
#include "engine/input/input_script.hpp"
#include "engine/storage/data_dir.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::string StartScene(const Options& options, const engine::Runtime& runtime) {
    if (!options.scene.empty()) return options.scene;
    for (const std::string& name : runtime.BuildIndex()) {
        if (name == "Menu") return name;
    }
    return runtime.BuildIndex().empty() ? "Menu" : runtime.BuildIndex().front();
}

}  // namespace

int Run(const Options& options) {
    if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "tenthwave: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    engine::log::SetFramePrefix(options.logFrames);
    RegisterAllComponents();

    try {
        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = engine::ResolveDataDirectory(options.dataDir);
        runtimeOptions.seed = options.seed;
        engine::Runtime runtime(runtimeOptions);
        runtime.SetDebugKeys(options.debugKeys);
        // Scripted input goes after the platform's, so it acts where touches would.
        std::optional<engine::InputScript> script;
        if (!options.script.empty()) {
            script = engine::InputScript::Load(options.script);
            runtime.AddFrameHook(&*script);
        }
        runtime.LoadScene(StartScene(options, runtime));

        long long frameLimit = -1;
        if (options.frames) frameLimit = *options.frames;
        if (options.seconds) {
            auto bySeconds = static_cast<long long>(*options.seconds * 60.0 + 0.5);
            frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
        }
        if (!options.headless) {
            engine::Log("No window yet in this build: running headless");
        }
        // Headless without a limit would run forever: one minute of frames is the default.
        if (frameLimit < 0) frameLimit = 60 * 60;
        for (long long frame = 0; frame < frameLimit && !runtime.QuitRequested(); ++frame) {
            runtime.Frame(kHeadlessFrame);
        }
        if (options.stats) {
            engine::Scene* scene = runtime.ActiveScene();
            std::printf("frames %lld, objects %zu, components %zu\n",
                        runtime.GetTime().FrameCount(), scene ? scene->ObjectCount() : 0,
                        scene ? scene->ComponentCount() : 0);
        }
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
        return 3;
    }
    return 0;
}

}  // namespace app
