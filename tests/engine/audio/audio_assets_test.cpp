#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/clip_library.hpp"
#include "engine/data/json_reader.hpp"
#include "tests/engine/audio/audio_rig.hpp"

namespace engine::testing {
namespace {

// Full scale is 32767; a clip that reaches this has been clamped somewhere.
constexpr int kClippedPeak = 32700;

// The interface and extra sounds, played by name outside the sound manager's cues.
const char* const kOtherSounds[] = {
    "ButtonClick", "PanelOpen", "Purchase",      "NotEnough",
    "HeroHurt",    "EnemyHit",  "LevelComplete", "WaveStart",
};

// The clips of the sound manager's effects, which its cues play (as its template lists them).
std::vector<std::string> SoundManagerClips() {
    const nlohmann::json manager = ReadJsonFile(TW_ASSETS_DIR "/templates/SoundManager.json");
    std::vector<std::string> clips;
    for (const nlohmann::json& component : manager.at("object").at("components")) {
        if (component.value("type", "") != "SoundManagerScript") continue;
        for (const nlohmann::json& sound : component.at("sounds"))
            clips.push_back(sound.at("clip"));
    }
    return clips;
}

struct AudioAssets : ::testing::Test {
    static void SetUpTestSuite() {
        library = new ClipLibrary(TW_ASSETS_DIR);
        library->LoadAll();
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    static ClipLibrary* library;
};
ClipLibrary* AudioAssets::library = nullptr;

TEST_F(AudioAssets, EveryFileSynthesizesAudiblyWithoutClipping) {
    ASSERT_FALSE(library->Loaded().empty());
    for (const auto& [name, clip] : library->Loaded()) {
        const std::span<const std::int16_t> s(clip.source->Samples().samples);
        EXPECT_GT(Peak(s), 3000) << name << " is nearly silent";
        EXPECT_GT(Rms(s), 300.0) << name << " is nearly silent";
        EXPECT_LT(Peak(s), kClippedPeak) << name << " clips";
        if (clip.bus == AudioBus::Effects) {
            EXPECT_LE(clip.source->Seconds(), 1.5) << name << " is long for a one-shot";
        } else {
            EXPECT_GE(clip.source->Seconds(), 8.0) << name << " is short for a music loop";
        }
    }
}

TEST_F(AudioAssets, EveryCueHasASoundAndThereAreSeveralTracks) {
    std::set<std::string> sounds;
    int tracks = 0;
    for (const auto& [name, clip] : library->Loaded()) {
        if (clip.bus == AudioBus::Effects) sounds.insert(name);
        if (clip.bus == AudioBus::Music) ++tracks;
    }
    const std::vector<std::string> cueClips = SoundManagerClips();
    EXPECT_FALSE(cueClips.empty());
    for (const std::string& name : cueClips) EXPECT_EQ(sounds.count(name), 1u) << name;
    for (const char* name : kOtherSounds) EXPECT_EQ(sounds.count(name), 1u) << name;
    EXPECT_GE(tracks, 2);
    // A name in both folders would hide the track behind the sound.
    EXPECT_EQ(library->AvailableNames().size(), library->Loaded().size());
}

TEST_F(AudioAssets, MusicLoopsWithoutAClickAtTheSeam) {
    for (const auto& [name, clip] : library->Loaded()) {
        if (clip.bus != AudioBus::Music) continue;
        const std::vector<std::int16_t>& s = clip.source->Samples().samples;
        EXPECT_LT(std::abs(s.front() - s.back()), 3000) << name;
    }
}

// However the samples come, they are the ones the parameter file gives: synthesized at once
// from the file, on first use in this thread, or on a worker. The lengths the devices plan
// with before synthesis are the lengths synthesis gives.
TEST_F(AudioAssets, SamplesMadeLaterAreTheSamplesMadeAtOnce) {
    ClipLibrary onWorker(TW_ASSETS_DIR);
    onWorker.LoadAll();
    for (const auto& [name, clip] : onWorker.Loaded()) clip.source->Prepare();
    for (const auto& [name, clip] : library->Loaded()) {
        const std::vector<std::int16_t> atOnce = SynthesizeFile(clip.file, clip.bus).samples;
        const ClipSource& lazy = *clip.source;
        EXPECT_EQ(lazy.SampleCount(), atOnce.size()) << name;
        EXPECT_EQ(clip.source->Samples().samples, atOnce) << name << " on first use";
        EXPECT_EQ(onWorker.Load(name).source->Samples().samples, atOnce) << name << " on a worker";
    }
}

}  // namespace
}  // namespace engine::testing
