#include "app/runner.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/autoplay/autoplay_bot.hpp"
#include "app/fight_report.hpp"
#include "app/focus_pause.hpp"
#include "app/game_components.hpp"
#include "app/input_record.hpp"
#include "app/level_cycle.hpp"
#include "app/run_report.hpp"
#include "app/ui_dump.hpp"
#include "engine/ads/desktop_ad_service.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/load_error.hpp"
#include "engine/input/input_recorder.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/headless/logging_web_pages.hpp"
#include "engine/platform/library_chatter.hpp"
#include "engine/platform/sdl/sdl_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/sdl_web_pages.hpp"
#include "engine/storage/data_dir.hpp"
#include "player/weapon_catalogue.hpp"
#include "progression/save_directory.hpp"

namespace app {
namespace {

// The price of the dearest weapon in the catalogue, what the bot keeps back from upgrades.
// A catalogue that cannot be read gives 0: the first scene's load reports it.
float DearestWeaponPrice(const std::filesystem::path& assetsDir) {
    float dearest = 0;
    try {
        for (const auto& w : game::WeaponCatalogue::FromAssets(assetsDir).weapons) {
            dearest = std::max(dearest, w.price);
        }
    } catch (const engine::LoadError&) {
    }
    return dearest;
}

// The stand-in's overlay in the language the player chose (1 English, any other Georgian),
// Georgian in the Latin letters the Georgian face turns into Georgian script.
engine::AdOverlayWords AdWordsInChosenLanguage(engine::Runtime& runtime) {
    if (runtime.Settings().GetInt("Language", 1) == 1) return {};
    return {.rewardedCaption = "sareklamo video",
            .interstitialCaption = "reklama",
            .endsIn = "dasasrulamde ",
            .thanks = "gmadlobT yurebisTvis",
            .close = "daxurva",
            .face = engine::FontFace::Georgian};
}

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::string StartScene(const Options& options, const engine::Runtime& runtime) {
    if (!options.levels.empty()) return options.levels.front();
    if (!options.scene.empty()) return options.scene;
    for (const std::string& name : runtime.BuildIndex()) {
        if (name == "Menu") return name;
    }
    return runtime.BuildIndex().empty() ? "Menu" : runtime.BuildIndex().front();
}

// With a window, frames last as long as they really take (vsync or the browser paces them;
// the engine clamps long ones). --frames and --seconds still end the run. In the browser the
// loop never returns: the page runs until it is closed.
void RunWindowed(engine::Runtime& runtime, const Options& options) {
    long long frame = 0;
    double elapsed = 0;
    engine::RunFrameLoop(runtime, [&runtime, frames = options.frames, seconds = options.seconds,
                                   frame, elapsed](float delta) mutable {
        if (frame > 0) elapsed += delta;
        if (frames && frame >= *frames) return false;
        if (seconds && elapsed >= *seconds) return false;
        runtime.Frame(delta);
        ++frame;
        return true;
    });
}

// What one run of the game holds, made in this order and taken down in the reverse one (the
// audio device outlives the runtime: components may stop voices as they go). On the heap: in
// the browser the frame loop goes on after Run's stack is gone, and the session with it is
// never taken down.
struct Session {
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::ClipLibrary> clips;
    std::unique_ptr<engine::DesktopAdService> ads;
    std::unique_ptr<engine::Runtime> runtime;
    engine::SdlWebPages browser;
    engine::LoggingWebPages loggedPages;
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::InputScript> script;
    std::unique_ptr<engine::InputRecorder> recorder;
    std::unique_ptr<LevelCycle> levels;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<FightReport> fights;
};

// 0 when the run goes on; otherwise the exit status, its line printed.
constexpr int kGoOn = 0;

int OpenLog(const Options& options) {
    if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "tenthwave: cannot write the log file %s\n", options.logFile.c_str());
        return 4;
    }
    engine::log::SetFramePrefix(options.logFrames);
    engine::log::SetEcho(options.verbose);
    return kGoOn;
}

// The data folder the run keeps its settings and saves in; none when it cannot be used. One
// warning then; the game still plays, with settings and saves in memory only, and the save
// component shows the player a notice.
std::filesystem::path UsableDataDirectory(const Options& options) {
    std::filesystem::path dataDir = engine::ResolveDataDirectory(options.dataDir);
    if (std::string problem = game::SaveDirectoryProblem(dataDir); !problem.empty()) {
        engine::Warn(problem);
        dataDir.clear();
    }
    if (!dataDir.empty()) game::RemoveStaleTemporaries(dataDir);
    return dataDir;
}

// The script comes first: its seed (if it names one) is the run's unless --seed says.
std::uint64_t RunSeed(const Options& options, const engine::InputScript* script) {
    if (!options.seedGiven && script) return script->Seed().value_or(options.seed);
    return options.seed;
}

// Empty files now: a path that cannot be written ends the run before it starts, and a run
// that is killed leaves files that still read.
int WriteEmptyOutputs(const Options& options, std::uint64_t seed) {
    if (!options.record.empty()) {
        std::string error;
        if (!WriteInputRecord(options.record, {seed, {}, {}}, &error)) {
            std::fprintf(stderr, "tenthwave: cannot write the record file %s: %s\n",
                         options.record.c_str(), error.c_str());
            return 2;
        }
    }
    if (!options.dumpUi.empty()) {
        std::string error;
        if (!WriteEmptyUiDump(options.dumpUi, options.width, options.height, &error)) {
            std::fprintf(stderr, "tenthwave: cannot write the interface file %s: %s\n",
                         options.dumpUi.c_str(), error.c_str());
            return 2;
        }
    }
    if (!options.fightReport.empty() && !WriteFightReport(options.fightReport, {})) return 2;
    return kGoOn;
}

// The audio device, the clips, the advertisements and the runtime that is given them.
void MakeRuntime(Session& session, const Options& options,
                 const engine::RuntimeOptions& runtimeOptions) {
    {
        const engine::QuietLibraryChatter quiet(!options.verbose);
        session.audio = engine::OpenAudioDevice(options.headless);
    }
    session.clips = std::make_unique<engine::ClipLibrary>(runtimeOptions.assetsDir);
    // Advertisements: the desktop stand-in with a window (or when asked for), none headless
    // unless asked for, so headless runs stay the same from run to run. Like the audio
    // device it outlives the runtime: the scene's ads component lets go of it on the way.
    // The bot revives through the rewarded video, so it gets the stand-in headless too.
    std::string ads = options.ads;
    if (ads.empty()) ads = options.headless && !options.autoplay ? "none" : "desktop";
    session.ads = std::make_unique<engine::DesktopAdService>(
        engine::DesktopAdOptions{.fail = ads == "fail", .words = AdWordsInChosenLanguage});
    session.runtime = std::make_unique<engine::Runtime>(runtimeOptions);
    engine::Runtime& runtime = *session.runtime;
    runtime.SetDebugKeys(options.debugKeys);
    runtime.SetCanQuit(engine::ProgramCanEnd());
    runtime.Provide<engine::AudioDevice>(session.audio.get());
    runtime.Provide<engine::ClipLibrary>(session.clips.get());
    if (ads != "none") {
        runtime.Provide<engine::AdService>(session.ads.get());
        runtime.AddFrameHook(session.ads.get());
    }
    // Headless runs log the addresses the menu's links would open.
    if (options.headless) {
        runtime.Provide<engine::WebPages>(&session.loggedPages);
    } else {
        runtime.Provide<engine::WebPages>(&session.browser);
    }
}

int OpenPlatform(Session& session, const Options& options) {
    engine::Runtime& runtime = *session.runtime;
    engine::SdlPlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.title = "Tenth Wave";
    platformOptions.iconSheet = "ui_icon_khinkali";
    platformOptions.width = options.width;
    platformOptions.height = options.height;
    // Headless, only a screenshot needs a picture, and only of the last frame.
    platformOptions.headlessDrawing = options.screenshot.empty()
                                          ? engine::HeadlessDrawing::None
                                          : engine::HeadlessDrawing::LastFrame;
    std::string platformError;
    {
        const engine::QuietLibraryChatter quiet(!options.verbose);
        session.platform = engine::SdlPlatform::Create(runtime, platformOptions, &platformError);
    }
    if (!session.platform) {
        std::fprintf(stderr, "tenthwave: %s (--headless runs without a display)\n",
                     platformError.c_str());
        return 4;
    }
    PauseOnFocusLoss(*session.platform);
    runtime.Provide<engine::WindowFocus>(session.platform.get());
    runtime.Provide<engine::WindowCover>(session.platform.get());
    runtime.Provide<engine::SafeArea>(session.platform.get());
    runtime.Provide<engine::Haptics>(session.platform.get());
    return kGoOn;
}

// The frame hooks that come after the platform's, and the fight report's watchers.
void AttachHooks(Session& session, const Options& options) {
    engine::Runtime& runtime = *session.runtime;
    if (!options.levels.empty()) {
        for (const std::string& level : options.levels) {
            if (!runtime.HasScene(level)) {
                throw engine::LoadError("--levels: no scene named '" + level + "'");
            }
        }
        session.levels = std::make_unique<LevelCycle>(options.levels);
        runtime.AddFrameHook(session.levels.get());
    }
    // Scripted input goes after the platform's, so it acts where touches would, and the
    // bot's after that; the recorder after them all, so it sees the frame's input as the
    // widgets will.
    if (session.script) runtime.AddFrameHook(session.script.get());
    if (options.autoplay) {
        session.bot = std::make_unique<AutoplayBot>(DearestWeaponPrice(runtime.AssetsDir()));
        runtime.AddFrameHook(session.bot.get());
    }
    if (!options.record.empty()) {
        session.recorder = std::make_unique<engine::InputRecorder>();
        runtime.AddFrameHook(session.recorder.get());
        runtime.Provide<engine::WidgetInputListener>(session.recorder.get());
    }
    if (!options.fightReport.empty()) session.fights = AttachFightReport(runtime);
}

// How many frames a headless run has. A script with frame times (a record) replays as many
// frames as it has times; other runs without a limit would run forever: one minute of frames.
// A soak's length is wall time; its frames run until then.
long long HeadlessFrameLimit(const Options& options, const engine::InputScript* script) {
    long long frameLimit = -1;
    if (options.frames) frameLimit = *options.frames;
    if (options.seconds) {
        auto bySeconds = std::llround(*options.seconds * 60.0);
        frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
    }
    if (frameLimit < 0 && script && script->TimedFrames() > 0) frameLimit = script->TimedFrames();
    if (frameLimit < 0 && options.wallSeconds) frameLimit = LLONG_MAX;
    if (frameLimit < 0) frameLimit = 60LL * 60;
    return frameLimit;
}

std::unique_ptr<RunReport> PeriodicReport(const Options& options) {
    if (options.reportEvery && options.wallSeconds) {
        return std::make_unique<RunReport>(
            RunReport::EveryWallSeconds(*options.reportEvery, stdout));
    }
    if (options.reportEvery) {
        return std::make_unique<RunReport>(std::llround(*options.reportEvery * 60), stdout);
    }
    return nullptr;
}

void RunHeadless(engine::Runtime& runtime, const Options& options,
                 const engine::InputScript* script, double loopStart) {
    const long long frameLimit = HeadlessFrameLimit(options, script);
    std::unique_ptr<RunReport> periodic = PeriodicReport(options);
    const bool timed = periodic || options.wallSeconds;
    for (long long frame = 0; frame < frameLimit && !runtime.QuitRequested(); ++frame) {
        if (options.wallSeconds &&
            engine::SdlPlatform::WallSeconds() - loopStart >= *options.wallSeconds) {
            break;
        }
        // The wall clock measures the frame for the report and ends a soak; it steers
        // nothing inside the game.
        const double start = timed ? engine::SdlPlatform::WallSeconds() : 0;
        runtime.Frame(script ? script->FrameTime(frame, kHeadlessFrame) : kHeadlessFrame);
        if (periodic) periodic->FrameDone(runtime, engine::SdlPlatform::WallSeconds() - start);
    }
    if (periodic) periodic->Finish(runtime);
}

// The files the run writes at its end, over the empty ones written at its start.
int WriteOutputsAtExit(const Session& session, const Options& options, std::uint64_t seed) {
    engine::Runtime& runtime = *session.runtime;
    engine::SdlPlatform& platform = *session.platform;
    if (!options.screenshot.empty()) {
        std::string error;
        if (!platform.SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "tenthwave: screenshot: %s\n", error.c_str());
            return 4;
        }
    }
    if (!options.dumpUi.empty()) {
        std::string error;
        if (!WriteUiDump(options.dumpUi, runtime, platform, &error)) {
            std::fprintf(stderr, "tenthwave: cannot write the interface file %s: %s\n",
                         options.dumpUi.c_str(), error.c_str());
            return 4;
        }
    }
    if (const engine::InputRecorder* recorder = session.recorder.get()) {
        std::string error;
        InputRecord record{seed, recorder->Events(), recorder->FrameTimes()};
        if (!WriteInputRecord(options.record, record, &error)) {
            std::fprintf(stderr, "tenthwave: cannot write the record file %s: %s\n",
                         options.record.c_str(), error.c_str());
            return 4;
        }
    }
    if (session.fights &&
        !WriteFightReport(options.fightReport, session.fights->Fights(), session.fights->Levels()))
        return 4;
    if (engine::log::FileFailed()) {
        std::fprintf(stderr, "tenthwave: cannot write the log file %s\n", options.logFile.c_str());
        return 4;
    }
    return kGoOn;
}

void PrintStats(engine::Runtime& runtime, const engine::SdlPlatform& platform) {
    const engine::Scene* scene = runtime.ActiveScene();
    std::printf("frames %lld, objects %zu, components %zu\n", runtime.GetTime().FrameCount(),
                scene ? scene->ObjectCount() : 0, scene ? scene->ComponentCount() : 0);
    std::printf("%s\n", platform.Figures().Format().c_str());
    std::printf("state hash %016llx\n",
                static_cast<unsigned long long>(scene ? scene->StateHash() : 0));
}

// The run from the data folder to the reports at exit; Run catches what it throws.
int RunSession(const Options& options, RunSummary* summary) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = UsableDataDirectory(options);
    auto owned = std::make_unique<Session>();
    Session& session = *owned;
    if (!options.script.empty()) {
        session.script =
            std::make_unique<engine::InputScript>(engine::InputScript::Load(options.script));
    }
    const engine::InputScript* script = session.script.get();
    runtimeOptions.seed = RunSeed(options, script);
    if (int status = WriteEmptyOutputs(options, runtimeOptions.seed); status != kGoOn)
        return status;
    MakeRuntime(session, options, runtimeOptions);
    if (int status = OpenPlatform(session, options); status != kGoOn) return status;
    AttachHooks(session, options);
    engine::Runtime& runtime = *session.runtime;
    runtime.LoadScene(StartScene(options, runtime));

    const double loopStart = engine::SdlPlatform::WallSeconds();
    const double gameStart = runtime.GetTime().ScaledTime();
    const long long frameStart = runtime.GetTime().FrameCount();
    if (!options.headless) {
        if (engine::HostPacesFrames()) static_cast<void>(owned.release());  // the page keeps it
        RunWindowed(runtime, options);
    } else {
        RunHeadless(runtime, options, script, loopStart);
    }
    if (summary) {
        summary->loopSeconds = engine::SdlPlatform::WallSeconds() - loopStart;
        summary->gameSeconds = runtime.GetTime().ScaledTime() - gameStart;
        summary->frames = runtime.GetTime().FrameCount() - frameStart;
    }
    if (int status = WriteOutputsAtExit(session, options, runtimeOptions.seed); status != kGoOn)
        return status;
    if (options.stats) PrintStats(runtime, *session.platform);
    return 0;
}

}  // namespace

int Run(const Options& options, RunSummary* summary) {
    if (int status = OpenLog(options); status != kGoOn) return status;
    RegisterAllComponents();
    try {
        return RunSession(options, summary);
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
        return 3;
    }
}

}  // namespace app
