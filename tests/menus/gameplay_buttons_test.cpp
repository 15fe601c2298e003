// The in-level buttons: pause and resume through the time scale, and the panels.
#include <gtest/gtest.h>

#include "engine/data/component_registry.hpp"
#include "menus/gameplay_buttons_manager.hpp"
#include "progression/save_load.hpp"
#include "tests/level/level_rig.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::LevelRig;

class GameplayButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override { MakeLevel({}); }
    void MakeLevel(const LevelRig::Setup& setup) {
        director = &rig.Build(setup);
        engine::Scene& scene = game.Scene();
        auto panel = [&](const char* name, bool shown) {
            engine::SceneObject* p = scene.CreateObject(name, rig.canvas);
            p->SetActive(shown);
            return p;
        };
        pause = panel("Pause", false);
        die = panel("Die", false);
        ad = panel("Ad", true);
        saves = scene.CreateObject("Saves")->AddComponent<SaveLoad>();
        host = scene.CreateObject("Buttons");
        host->SetActive(false);
        buttons = host->AddComponent<GameplayButtonsManager>();
        buttons->PauseMenu = pause;
        buttons->inventory = rig.inventoryPanel;
        buttons->DiePanel = die;
        buttons->AdPanel = ad;
        host->SetActive(true);
    }
    /// Calls an operation by name, as a button wired in data does.
    void Press(const char* operation, engine::OperationArg arg = {}) {
        ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *host, operation, arg))
            << operation;
    }
    float TimeScale() { return game.runtime.GetTime().TimeScale(); }

    GameFixture game;
    LevelRig rig{game};
    EnemySpawnerScript* director = nullptr;
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* die = nullptr;
    engine::SceneObject* ad = nullptr;
    engine::SceneObject* host = nullptr;
    GameplayButtonsManager* buttons = nullptr;
    SaveLoad* saves = nullptr;
};

TEST_F(GameplayButtonsTest, FindsTheDirectorAndTheSavesOnActivation) {
    EXPECT_EQ(buttons->waveManager.Get(), director);
    EXPECT_EQ(buttons->saveLoad.Get(), saves);
}

// Leaving, restarting and the revive offer write the level's earnings; pausing and the
// panels do not.
TEST_F(GameplayButtonsTest, TheWaysOutOfTheLevelSaveFirst) {
    struct Case {
        const char* operation;
        int saves;
        bool leavesTheScene;  // its scene change lands on the next step, with the buttons gone
    };
    const Case cases[] = {{"PauseGame", 0, false},      {"ResumeGame", 0, false},
                          {"CloseInventory", 0, false}, {"AdPanelClose", 0, false},
                          {"ReviveButton", 1, false},   {"RestartGame", 1, true},
                          {"MainMenu", 1, true}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        Press(c.operation);
        EXPECT_EQ(log.Count("Saving"), c.saves) << c.operation;
        if (!c.leavesTheScene) game.Step();
        // This level has no data directory: nothing reached a disk, and nothing says so.
        EXPECT_EQ(log.Count("Saved"), 0) << c.operation;
    }
}

TEST_F(GameplayButtonsTest, PauseStopsTheLevelAndResumeLetsItGoOn) {
    game.Step();
    Press("PauseGame");
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    float timer = director->spawnTimer;
    game.StepSeconds(2);
    EXPECT_EQ(director->spawnTimer, timer);

    Press("ResumeGame");
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    game.Step();
    EXPECT_LT(director->spawnTimer, timer);
}

TEST_F(GameplayButtonsTest, PanelButtons) {
    struct Case {
        const char* operation;
        engine::SceneObject* panel;
        bool shownAfter;
    };
    rig.inventoryPanel->SetActive(true);
    const Case cases[] = {{"CloseInventory", rig.inventoryPanel, false},
                          {"AdPanelClose", ad, false},
                          {"ReviveButtonTest", die, true}};
    for (const Case& c : cases) {
        Press(c.operation);
        EXPECT_EQ(c.panel->ActiveSelf(), c.shownAfter) << c.operation;
        EXPECT_EQ(TimeScale(), 1.0f) << c.operation;
    }
}

TEST_F(GameplayButtonsTest, ClosingTheTutorialPanelLetsTimeRunAgain) {
    game.runtime.Settings().DeleteKey("tutCount");
    MakeLevel({.storedTutCount = std::nullopt});
    game.StepSeconds(2.1f);
    ASSERT_TRUE(rig.tutPanel->ActiveSelf());
    ASSERT_EQ(TimeScale(), 0.0f);

    Press("CloseAnyPanel", engine::Ref<engine::SceneObject>(rig.tutPanel));
    EXPECT_FALSE(rig.tutPanel->ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    Press("CloseAnyPanel");  // a button with no panel set only resumes
    EXPECT_EQ(TimeScale(), 1.0f);
}

// Every way out of a pause leaves time running: a restart from the pause menu used to load a
// frozen level with no pause menu to resume it.
TEST_F(GameplayButtonsTest, EveryWayOutOfAPauseRestoresTimeScaleOne) {
    for (const char* leave : {"ResumeGame", "RestartGame", "MainMenu"}) {
        Press("PauseGame");
        ASSERT_EQ(TimeScale(), 0.0f);
        Press(leave);
        EXPECT_EQ(TimeScale(), 1.0f) << leave;
    }
}

TEST_F(GameplayButtonsTest, RestartStartsAgainFromWaveOneWithTheDiePanelHidden) {
    director->waveCounter = 7;
    die->SetActive(true);
    game.Scene().CreateObject("OnlyInTheRig");
    Press("RestartGame");
    EXPECT_EQ(director->waveCounter, 1);
    EXPECT_FALSE(die->ActiveSelf());
    // At the end of the frame the level comes again from its file.
    game.Step();
    EXPECT_EQ(game.Scene().Name(), "Level01");
    EXPECT_EQ(game.Scene().FindByName("OnlyInTheRig"), nullptr);
    EXPECT_NE(game.Scene().FindComponent<EnemySpawnerScript>(), nullptr);
}

TEST_F(GameplayButtonsTest, ReviveShowsTheAdvertisementOffer) {
    ad->SetActive(false);
    die->SetActive(true);
    Press("ReviveButton");
    EXPECT_TRUE(ad->ActiveSelf());
    EXPECT_TRUE(die->ActiveSelf());
}

TEST_F(GameplayButtonsTest, MainMenuLeavesTheLevelOnlyForAMenuThatExists) {
    game.runtime.GetTime().SetTimeScale(0);
    engine::log::SetWarningEcho(false);
    engine::LogCapture log;
    Press("MainMenu");
    EXPECT_EQ(TimeScale(), 1.0f);
    game.Step(2);
    engine::log::SetWarningEcho(true);
    if (game.runtime.HasScene("Menu")) {
        EXPECT_EQ(game.Scene().Name(), "Menu");
    } else {
        // The game goes on where it was, with one line saying why.
        EXPECT_EQ(game.Scene().FindByName("Buttons"), host);
        EXPECT_EQ(log.Count("No scene named 'Menu': staying in 'Level01'"), 1);
    }
}

}  // namespace
}  // namespace game::testing
