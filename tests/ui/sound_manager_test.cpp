// The sound manager: effects by name, music at the start and on Z, silence without a device.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/load_error.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/sound_manager_script.hpp"

namespace game::testing {
namespace {

using engine::AudioCall;
using testing::GameFixture;

// Two effects share the name "Hit"; the songs are two real tracks.
const engine::Json kManager = {
    {"object",
     {{"name", "Sounds"},
      {"components",
       {{{"type", "SoundManagerScript"},
         {"sounds",
          {{{"name", "Hit"}, {"clip", "BulletHit"}, {"volume", 0.4}, {"pitch", 1.5}},
           {{"name", "Jump"}, {"clip", "Jump"}},
           {{"name", "Hit"}, {"clip", "Explosion"}, {"volume", 0.9}}}},
         {"Songs",
          {{{"name", "Dance"}, {"clip", "LevelDance"}, {"volume", 0.5}, {"Loop", true}},
           {{"name", "Run"}, {"clip", "MountainRun"}, {"volume", 0.5}, {"Loop", true}}}}}}}}}};

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerScript* Make(const engine::Json& doc = kManager) {
        const engine::Template& prefab = game.runtime.Templates().Add("Sounds", doc);
        engine::SceneObject* object = game.NewScene().Spawn(prefab, {0, 0});
        return object->GetComponent<SoundManagerScript>();
    }
    std::vector<AudioCall> Calls(AudioCall::Kind kind) const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : game.audio.Calls()) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }

    GameFixture game;
};

TEST_F(SoundManagerTest, PlayPlaysEveryEntryOfTheNameAsOneShots) {
    SoundManagerScript* manager = Make();
    manager->Play("Hit");
    manager->Play("Hit");  // a second call overlaps the first: nothing is stopped
    auto shots = Calls(AudioCall::Kind::OneShot);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].clip, "BulletHit");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[0].pitch, 1.5f);
    EXPECT_EQ(shots[1].clip, "Explosion");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.9f);
    EXPECT_FLOAT_EQ(shots[1].pitch, 1.0f);
    EXPECT_EQ(shots[2].clip, "BulletHit");
    EXPECT_TRUE(Calls(AudioCall::Kind::Stop).empty());
}

TEST_F(SoundManagerTest, NamesWithoutAnEffectAreSilent) {
    SoundManagerScript* manager = Make();
    manager->Play("hit");        // names match exactly
    manager->Play("Dance");      // a track is not an effect
    manager->PlaySong("Dance");  // PlaySong looks among the effects too
    manager->Play("");
    EXPECT_TRUE(game.audio.Calls().empty());
    manager->PlaySong("Jump");
    ASSERT_EQ(game.audio.Calls().size(), 1u);
    EXPECT_EQ(game.audio.Calls()[0].kind, AudioCall::Kind::OneShot);
    EXPECT_EQ(game.audio.Calls()[0].clip, "Jump");
}

TEST_F(SoundManagerTest, StartPlaysATrackOnlyOnceALanguageWasChosen) {
    Make();
    game.Step(3);
    EXPECT_TRUE(Calls(AudioCall::Kind::Voice).empty());

    game.runtime.Settings().SetInt("LanguageSelected", 1);
    SoundManagerScript* manager = Make();
    game.Step();
    auto voices = Calls(AudioCall::Kind::Voice);
    ASSERT_EQ(voices.size(), 1u);
    const Sound& song = manager->Songs.at(static_cast<std::size_t>(manager->songIndex));
    EXPECT_EQ(voices[0].clip, song.clip);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
}

TEST_F(SoundManagerTest, ZStartsFurtherTracksWithoutStoppingTheEarlierOnes) {
    SoundManagerScript* manager = Make();
    game.Step();
    std::set<std::string> drawn;
    int restarts = 0;
    for (int press = 0; press < 12; ++press) {
        game.PressKey(engine::Key::Z);
        game.Step();
        auto voices = Calls(AudioCall::Kind::Voice);
        ASSERT_EQ(voices.size(), static_cast<std::size_t>(press + 1));
        const AudioCall& last = voices.back();
        EXPECT_EQ(last.clip, manager->Songs[static_cast<std::size_t>(manager->songIndex)].clip);
        drawn.insert(last.clip);
        if (last.restarted) ++restarts;
        game.Step();  // the key is let go: no further track
    }
    EXPECT_EQ(Calls(AudioCall::Kind::Voice).size(), 12u);
    EXPECT_EQ(drawn.size(), 2u);  // both tracks come up
    EXPECT_GT(restarts, 0);       // a track drawn again starts over on its own player
    EXPECT_TRUE(Calls(AudioCall::Kind::Stop).empty());

    game.runtime.SetDebugKeys(false);
    game.PressKey(engine::Key::Z);
    game.Step();
    EXPECT_EQ(Calls(AudioCall::Kind::Voice).size(), 12u);
}

TEST_F(SoundManagerTest, WithoutAnAudioServiceEverythingIsSilent) {
    engine::Runtime bare(testing::HeadlessOptions(1));
    bare.Settings().SetInt("LanguageSelected", 1);
    engine::Scene& scene = bare.CreateEmptyScene("Test");
    engine::SceneObject* object = scene.Spawn(bare.Templates().Add("Sounds", kManager), {0, 0});
    bare.Frame(GameFixture::kFrame);
    auto* manager = object->GetComponent<SoundManagerScript>();
    manager->Play("Hit");
    manager->ChooseMusic();
    EXPECT_FALSE(manager->Songs[0].source.IsPlaying());
    EXPECT_TRUE(game.audio.Calls().empty());
}

TEST_F(SoundManagerTest, AMisspeltClipIsALoadErrorNamingTheEntry) {
    engine::Json doc = kManager;
    doc["object"]["components"][0]["sounds"][1]["clip"] = "Jmup";
    try {
        Make(doc);
        FAIL() << "no error";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("'Jump'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Jmup"), std::string::npos) << e.what();
    }
}

// The shared template every scene uses: each cue of the manager's own fields is heard, and
// there is more than one track to choose from.
TEST(SoundManagerTemplate, EveryCueHasAnEffectAndThereAreTracks) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::SceneObject* object = scene.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    auto* manager = object->GetComponent<SoundManagerScript>();
    ASSERT_NE(manager, nullptr);
    for (const CueField& field : kCues) {
        const std::string& cue = manager->*field.cue;
        game.audio.ClearCalls();
        manager->Play(cue);
        EXPECT_EQ(game.audio.PlayCount(cue), 1) << field.name;  // its file is named after the cue
    }
    EXPECT_GE(manager->Songs.size(), 2u);
    for (const Sound& song : manager->Songs) EXPECT_TRUE(song.Loop) << song.name;
}

// A headless level plays its music and effects on the recording device, which needs only
// their lengths: nothing is synthesized.
TEST(SoundManagerTemplate, AHeadlessLevelSynthesizesNothing) {
    GameFixture game;
    engine::ClipLibrary own(TW_ASSETS_DIR);  // not the shared one other tests synthesized
    game.runtime.Provide<engine::ClipLibrary>(&own);
    game.runtime.Settings().SetInt("LanguageSelected", 1);
    game.SkipTutorial();
    game.runtime.LoadScene("Level01");
    game.Step();
    auto* manager = game.Scene().FindComponent<SoundManagerScript>();
    ASSERT_NE(manager, nullptr);
    manager->Play(manager->JUMP);
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.audio.PlayCount(manager->JUMP), 1);
    bool music = false;
    for (const AudioCall& call : game.audio.Calls()) {
        music = music || (call.kind == AudioCall::Kind::Voice && call.loop);
    }
    EXPECT_TRUE(music);
    EXPECT_GT(own.Loaded().size(), manager->Songs.size());  // its tracks and effects
    EXPECT_EQ(own.SynthesizedCount(), 0u);
}

}  // namespace
}  // namespace game::testing
