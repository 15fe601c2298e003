#pragma once

// A headless game for tests: a runtime on the real assets with settings in memory, every
// component type registered, a recording audio device and the clip library as services, and
// helpers that step frames and press keys.

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_components.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"

namespace game::testing {

/// Presses keys in the next frame only (held for that one frame, let go in the one after).
class KeyPresser : public engine::FrameHook {
  public:
    void Press(engine::Key key) { pending_.push_back(key); }
    void BeforeFrame(engine::Runtime& runtime) override {
        for (engine::Key key : held_) runtime.Input().SetKey(key, false);
        held_.swap(pending_);
        pending_.clear();
        for (engine::Key key : held_) runtime.Input().SetKey(key, true);
    }

  private:
    std::vector<engine::Key> pending_;
    std::vector<engine::Key> held_;
};

/// One clip library for the whole test program: clips are synthesized once, on first use.
inline engine::ClipLibrary& SharedClips() {
    static engine::ClipLibrary clips(TW_ASSETS_DIR);
    return clips;
}

inline engine::RuntimeOptions HeadlessOptions(std::uint64_t seed) {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    options.dataDir.clear();  // settings in memory
    options.seed = seed;
    return options;
}

/// Owns the services before the runtime, so that players made by the scene are gone before
/// the device they play on.
class GameFixture {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameFixture(std::uint64_t seed = 1)
        : clips(SharedClips()), runtime((app::RegisterAllComponents(), HeadlessOptions(seed))) {
        runtime.Provide<engine::AudioDevice>(&audio);
        runtime.Provide<engine::ClipLibrary>(&clips);
        runtime.AddFrameHook(&keys);
        runtime.SetDebugKeys(true);
        engine::log::SetEcho(false);  // captures still see every line
    }
    ~GameFixture() { runtime.RemoveFrameHook(&keys); }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    engine::Scene& NewScene(const std::string& name = "Test") {
        return runtime.CreateEmptyScene(name);
    }
    engine::Scene& Scene() { return *runtime.ActiveScene(); }

    /// Runs `count` frames of `seconds` each (unscaled).
    void Step(int count = 1, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) runtime.Frame(seconds);
    }
    /// Runs frames of `frame` seconds until at least `seconds` have passed.
    void StepSeconds(float seconds, float frame = kFrame) {
        auto frames = static_cast<int>(seconds / frame + 0.999f);
        Step(frames, frame);
    }
    /// Holds `key` down in the next frame.
    void PressKey(engine::Key key) { keys.Press(key); }
    /// Stores that the tutorial has been shown often enough, so that a level's wave
    /// director does not stop time 2 s after its start.
    void SkipTutorial() { runtime.Settings().SetInt("tutCount", 0); }
    /// A shipped level with its wave director stopped: only what a test spawns fights.
    engine::Scene& LoadLevelWithoutWaves(const std::string& name) {
        engine::Scene& level = runtime.LoadScene(name);
        level.FindByName("WaveDirector")->SetActive(false);
        return level;
    }

    engine::RecordingAudioDevice audio;
    engine::ClipLibrary& clips;
    KeyPresser keys;
    engine::Runtime runtime;
};

}  // namespace game::testing
