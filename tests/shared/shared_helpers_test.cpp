// The helpers every game folder shares: layers by the names of physics.json, panels that may
// be missing, and cues that are silent in a scene without a sound manager. Only the engine
// and shared/ are linked: nothing here may need a folder above them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "shared/cues.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"

namespace game::testing {
namespace {

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    options.dataDir.clear();  // settings in memory
    return options;
}

// A sound manager that notes the names it is asked to play.
class Recorder : public CuePlayer {
  public:
    void Play(std::string soundName) override { played.push_back(soundName); }
    std::vector<std::string> played;
};

TEST(SharedLayers, NamesComeFromPhysicsJsonAndAnUnknownOneMatchesNothing) {
    engine::Runtime runtime(Options());
    EXPECT_EQ(LayerNamed(runtime, "Player"), 9);
    EXPECT_EQ(LayerNamed(runtime, "Enemy"), 10);
    EXPECT_EQ(LayerNamed(runtime, "Ground"), 16);
    EXPECT_EQ(LayerNamed(runtime, "Boss"), 21);

    engine::SceneObject* rock = runtime.CreateEmptyScene("Test").CreateObject("Rock");
    rock->SetLayer(16);
    EXPECT_TRUE(OnLayer(*rock, "Ground"));
    EXPECT_FALSE(OnLayer(*rock, "Enemy"));

    engine::LogCapture log;
    EXPECT_EQ(LayerNamed(runtime, "Lava"), -1);
    EXPECT_FALSE(OnLayer(*rock, "Lava"));
    EXPECT_EQ(log.Count("No layer named 'Lava' in physics.json"), 2);
}

TEST(SharedPanels, ShowHideAndAskLeaveAMissingPanelAlone) {
    engine::Runtime runtime(Options());
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    engine::Ref<engine::SceneObject> panel = scene.CreateObject("Panel", canvas);
    SetShown(panel, false);
    EXPECT_FALSE(IsShown(panel));
    SetShown(panel, true);
    EXPECT_TRUE(IsShown(panel));
    canvas->SetActive(false);  // shown only while its parents are
    EXPECT_FALSE(IsShown(panel));

    engine::Ref<engine::SceneObject> missing;
    SetShown(missing, true);
    EXPECT_FALSE(IsShown(missing));
}

TEST(SharedCues, ACuePlaysTheNameInItsFieldAndIsSilentWithoutAManager) {
    engine::Runtime runtime(Options());
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::Ref<CuePlayer> none;
    PlayCue(none, &CuePlayer::JUMP);  // nothing to play on, nothing happens

    auto* recorder = scene.CreateObject("Sound")->AddComponent<Recorder>();
    engine::Ref<CuePlayer> manager = scene.FindComponent<CuePlayer>();
    ASSERT_EQ(manager.Get(), recorder);
    manager->JUMP = "Khinkali";  // the cue field's value is the name played
    PlayCue(manager, &CuePlayer::JUMP);
    PlayCue(manager, &CuePlayer::COINPICK);
    EXPECT_EQ(recorder->played, (std::vector<std::string>{"Khinkali", "CoinPick"}));
}

}  // namespace
}  // namespace game::testing
