// Level01 from its first start, played through the scripted touches the headless program
// replays (fixtures/level01_play.json): the tutorial is closed, the hero runs, jumps and holds
// fire while the first wave's walkers come for him.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/ui/widget_system.hpp"
#include "level/enemy_spawner_script.hpp"
#include "menus/gameplay_buttons_manager.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/sound_manager_script.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

constexpr int kFramesPerSecond = 60;
constexpr float kWalkerStandY = 0.95f;  // a walker's origin is its body's centre

int SpawnLines(const engine::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.Lines()) n += line.rfind("RandomedEnemy ", 0) == 0;
    return n;
}

bool Shown(engine::Scene& scene, const char* name) {
    return scene.FindByName(name) != nullptr;
}

TEST(Level01Play, ScriptedFirstStartClosesTheTutorialAndTheWalkersCatchUpWithTheHero) {
    GameFixture fx;
    engine::InputScript script =
        engine::InputScript::Load(TW_FIXTURES_DIR "/fixtures/level01_play.json");
    fx.runtime.AddFrameHook(&script);
    engine::LogCapture log;
    engine::Scene& scene = fx.runtime.LoadScene("Level01");
    engine::SceneObject* hero = scene.FindByName("Hero");
    engine::SceneObject* enemies = scene.FindByName("Enemies");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemies, nullptr);

    // Two seconds in, the tutorial stops time; the script's tap on its button lets it go on.
    fx.Step(130);
    EXPECT_TRUE(Shown(scene, "TutorialPanel"));
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 0);
    fx.Step(30);
    EXPECT_FALSE(Shown(scene, "TutorialPanel"));
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 1);

    float heroStartX = hero->Position().x;
    float farthest = 0;
    for (int frame = 160; frame < 120 * kFramesPerSecond; ++frame) {
        fx.Step();
        farthest = std::max(farthest, std::abs(hero->Position().x - heroStartX));
    }
    fx.runtime.RemoveFrameHook(&script);

    EXPECT_GT(farthest, 3);  // the stick moved him
    EXPECT_FALSE(log.HasPrefix("Script: no active button"));
    int spawned = SpawnLines(log);
    EXPECT_GE(spawned, 2);
    // The held fire kills: walkers shot dead are gone from "Enemies" (a dead one lies there
    // for 5 s first); the ones still alive keep coming (the bullets push them back), facing
    // the hero.
    EXPECT_LT(static_cast<int>(enemies->Children().size()), spawned);
    for (engine::SceneObject* walker : enemies->Children()) {
        SCOPED_TRACE(walker->Position().x);
        if (!walker->ActiveSelf() || !walker->GetComponent<TestHealth>()->isAlive) continue;
        ASSERT_NE(walker->GetComponent<TestWalk>(), nullptr);
        float towardHero = hero->Position().x - walker->Position().x;
        EXPECT_GT(towardHero * walker->LocalScale().x, 0);
    }

    // The held fire and the jump taps were heard; without a chosen language there is no
    // music.
    EXPECT_GT(fx.audio.PlayCount("Pistol"), 100);
    EXPECT_GE(fx.audio.PlayCount("Jump"), 3);
    for (const engine::AudioCall& call : fx.audio.Calls()) {
        EXPECT_NE(call.kind, engine::AudioCall::Kind::Voice) << call.clip;
    }
}

// The spawn points are spread over edges and platforms; from each of them a walker must find
// its way down to the hero and stop beside him.
TEST(Level01Play, AWalkerFromEverySpawnPointReachesTheHero) {
    GameFixture fx;
    fx.SkipTutorial();
    engine::Scene& scene = fx.runtime.LoadScene("Level01");
    auto* director = scene.FindComponent<EnemySpawnerScript>();
    ASSERT_NE(director, nullptr);
    director->Object().SetActive(false);  // only the walkers placed here
    engine::SceneObject* hero = scene.FindByName("Hero");
    std::vector<engine::Ref<TestWalk>> walkers;
    for (const engine::Ref<engine::SceneObject>& point : director->spawners) {
        ASSERT_TRUE(point);
        engine::SceneObject* walker =
            scene.Spawn(fx.runtime.GetTemplate("Walker"), point->Position(), 0);
        walkers.emplace_back(walker->GetComponent<TestWalk>());
    }
    fx.StepSeconds(15);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(director->spawners[i]->Name());
        ASSERT_TRUE(walkers[i]);
        EXPECT_TRUE(walkers[i]->inRange);
        EXPECT_NEAR(walkers[i]->Object().Position().y - kWalkerStandY, hero->Position().y, 0.1f);
    }
}

TEST(Level01Play, WithALanguageChosenALevelTrackLoopsFromTheStart) {
    GameFixture fx;
    fx.SkipTutorial();
    fx.runtime.Settings().SetInt("LanguageSelected", 1);
    fx.runtime.LoadScene("Level01");
    fx.Step();
    std::set<std::string> tracks;
    for (const engine::AudioCall& call : fx.audio.Calls()) {
        if (call.kind == engine::AudioCall::Kind::Voice && call.loop) tracks.insert(call.clip);
    }
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_TRUE(
        std::set<std::string>({"LevelDance", "MountainRun", "MenuSong"}).contains(*tracks.begin()));
}

// What the level's data wires: every panel the director and the buttons switch exists and is
// hidden at the start, and the pause button and the pause menu's button stop and restart
// time.
TEST(Level01Play, PanelsAreWiredAndHiddenAndThePauseButtonsWork) {
    GameFixture fx;
    fx.SkipTutorial();
    engine::Scene& scene = fx.runtime.LoadScene("Level01");
    auto* director = scene.FindComponent<EnemySpawnerScript>();
    auto* buttons = scene.FindComponent<GameplayButtonsManager>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(scene.FindComponent<SoundManagerScript>(), nullptr);
    EXPECT_EQ(buttons->waveManager.Get(), director);
    EXPECT_EQ(buttons->inventory.Get(), director->inventoryPanel.Get());
    ASSERT_NE(director->countDownText.Get(), nullptr);
    const engine::Ref<engine::SceneObject>* panels[] = {&director->cooldownPanel,
                                                        &director->inventoryPanel,
                                                        &director->bossPanel,
                                                        &director->tutPanel,
                                                        &director->reminderFinishPanel,
                                                        &director->levelCompletePanel,
                                                        &buttons->PauseMenu,
                                                        &buttons->DiePanel,
                                                        &buttons->AdPanel};
    // Panels with texts in both languages start shown for the language manager, which
    // closes them at the start.
    fx.Step();
    std::set<engine::SceneObject*> distinct;
    for (const auto* panel : panels) {
        ASSERT_NE(panel->Get(), nullptr);
        EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->Name();
        EXPECT_EQ((*panel)->Parent(), scene.FindByName("Canvas")) << (*panel)->Name();
        distinct.insert(panel->Get());
    }
    EXPECT_EQ(distinct.size(), std::size(panels));
    EXPECT_NE(director->wavePos.Get(), nullptr);
    EXPECT_GE(director->spawners.size(), 4u);

    engine::WidgetSystem& widgets = scene.System<engine::WidgetSystem>();
    widgets.TapWidget("PauseButton");
    fx.Step();
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 0);
    EXPECT_TRUE(buttons->PauseMenu->ActiveSelf());
    widgets.TapWidget("ResumeButton");
    fx.Step();
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 1);
    EXPECT_FALSE(buttons->PauseMenu->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
