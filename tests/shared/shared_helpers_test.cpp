// The helpers every game folder shares: layers by the names of physics.json, panels that may
// be missing, and cues that are silent in a scene without a sound manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "shared/cues.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/sound_manager_script.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

TEST(SharedLayers, NamesComeFromPhysicsJsonAndAnUnknownOneMatchesNothing) {
    GameFixture game;
    EXPECT_EQ(LayerNamed(game.runtime, "Player"), 9);
    EXPECT_EQ(LayerNamed(game.runtime, "Enemy"), 10);
    EXPECT_EQ(LayerNamed(game.runtime, "Ground"), 16);
    EXPECT_EQ(LayerNamed(game.runtime, "Boss"), 21);

    engine::SceneObject* rock = game.NewScene().CreateObject("Rock");
    rock->SetLayer(16);
    EXPECT_TRUE(OnLayer(*rock, "Ground"));
    EXPECT_FALSE(OnLayer(*rock, "Enemy"));

    engine::LogCapture log;
    EXPECT_EQ(LayerNamed(game.runtime, "Lava"), -1);
    EXPECT_FALSE(OnLayer(*rock, "Lava"));
    EXPECT_EQ(log.Count("No layer named 'Lava' in physics.json"), 2);
}

TEST(SharedPanels, ShowHideAndAskLeaveAMissingPanelAlone) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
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

TEST(SharedCues, ACuePlaysThroughTheManagerAndIsSilentWithoutOne) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::Ref<SoundManagerScript> none;
    PlayCue(none, &SoundManagerScript::JUMP);
    EXPECT_EQ(game.audio.PlayCount("Jump"), 0);

    scene.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<SoundManagerScript> manager = scene.FindComponent<SoundManagerScript>();
    ASSERT_TRUE(manager);
    manager->JUMP = "Khinkali";  // the cue field's value is the name played
    PlayCue(manager, &SoundManagerScript::JUMP);
    EXPECT_EQ(game.audio.PlayCount("Khinkali"), 1);
    EXPECT_EQ(game.audio.PlayCount("Jump"), 0);
}

}  // namespace
}  // namespace game::testing
