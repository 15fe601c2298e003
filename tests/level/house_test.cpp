// The house: banking the carried khinkali on entry, the inventory button between waves, and
// the level-complete panel once the director has finished. The hero walks in and out through
// the physics world, so the trigger callbacks come as they do in a level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "level/house_script.hpp"
#include "player/player_score.hpp"
#include "progression/level_selection.hpp"
#include "progression/save_load.hpp"
#include "tests/level/level_rig.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::LevelRig;

constexpr engine::Vec3 kOutside{-20, 0, 0};
constexpr engine::Vec3 kInside{5, 0, 0};

class HouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director = &rig.Build({});
        engine::Scene& scene = game.Scene();
        hero = scene.CreateObject("Hero");
        hero->SetTag("Player");
        hero->SetLayer(9);
        hero->SetPosition(kOutside);
        auto* body = hero->AddComponent<engine::Body2D>();
        body->SetGravityScale(0);
        hero->AddComponent<engine::BoxCollider2D>();
        score = hero->AddComponent<PlayerScore>();

        button = scene.CreateObject("InventoryButton", rig.canvas);
        button->SetActive(false);
        house = scene.CreateObject("House");
        house->SetActive(false);
        house->SetPosition(kInside);
        house->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        engine::SceneObject* sign = scene.CreateObject("Counter", house);
        sign->AddComponent<engine::TextLabel>()->worldSpace = true;
        script = house->AddComponent<HouseScript>();
        script->inventoryPanelButton = button;
        script->inventoryPanel = rig.inventoryPanel;
        house->SetActive(true);
        game.Step();
        // The wave timeline is driven by hand here.
        director->Work = true;
        director->shopAvaible = false;
    }
    void Enter() {
        hero->SetPosition(kInside);
        game.Step(2);
    }
    void Leave() {
        hero->SetPosition(kOutside);
        game.Step(2);
    }
    std::string Counter() const { return script->khinkaliCounterText->text; }

    GameFixture game;
    LevelRig rig{game};
    EnemySpawnerScript* director = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerScore* score = nullptr;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* house = nullptr;
    HouseScript* script = nullptr;
};

TEST_F(HouseTest, EnteringBanksWhatTheHeroCarries) {
    ASSERT_NE(script->khinkaliCounterText.Get(), nullptr);
    score->khinkali = 5;
    Enter();
    Leave();
    score->khinkali = 7;
    Enter();
    EXPECT_EQ(script->khinkaliCounter, 12.0f);
    EXPECT_EQ(Counter(), "12");
    EXPECT_EQ(score->khinkali, 0.0f);
    Leave();
    // Coming in empty-handed leaves the count and writes the label again.
    script->khinkaliCounterText->SetText("");
    Enter();
    EXPECT_EQ(script->khinkaliCounter, 12.0f);
    EXPECT_EQ(Counter(), "12");
    // During a wave there is no inventory button.
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(HouseTest, TheInventoryButtonShowsOnEntryWhileTheShopIsOpenAndGoesWhenItCloses) {
    engine::LogCapture log;
    // Already inside when the cooldown starts: no button until the hero comes in again.
    Enter();
    director->shopAvaible = true;
    game.Step(3);
    EXPECT_FALSE(button->ActiveSelf());
    Leave();
    Enter();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(log.Count("Hero"), 1);
    EXPECT_GE(log.Count("Shop"), 2);  // once on leaving, once on the entry that showed it
    // The cooldown ends with the hero inside: the button goes at once.
    director->shopAvaible = false;
    game.Step(2);
    EXPECT_FALSE(button->ActiveSelf());
    // Shown again on entry, hidden on leaving.
    director->shopAvaible = true;
    Leave();
    Enter();
    EXPECT_TRUE(button->ActiveSelf());
    Leave();
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(HouseTest, TheButtonOpensTheInventoryWithTheSavedWeaponsAndItsCloseHidesIt) {
    game.Scene().CreateObject("Saves")->AddComponent<SaveLoad>();
    house->SetActive(false);
    house->SetActive(true);  // finds the save component
    engine::LogCapture log;
    ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *house, "InventoryPanelOpen"));
    EXPECT_TRUE(rig.inventoryPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Loading"), 1);
    ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *house, "InventoryPanelClose"));
    EXPECT_FALSE(rig.inventoryPanel->ActiveSelf());
}

// "Level complete" is logged each time the panel opens, not on entries while it shows; from
// then on the settings tell the level selection the level is finished.
TEST_F(HouseTest, AfterTheBossEveryEntryOpensTheLevelCompletePanel) {
    engine::LogCapture log;
    const std::string finished = LevelSelection::FinishedKey(game.Scene().Name());
    Enter();
    EXPECT_FALSE(rig.completePanel->ActiveSelf());
    Leave();
    EXPECT_EQ(log.Count("Level complete"), 0);
    EXPECT_FALSE(game.runtime.Settings().HasKey(finished));
    director->Work = false;  // the boss and every enemy are gone
    rig.reminderPanel->SetActive(true);
    score->khinkali = 3;
    Enter();
    EXPECT_TRUE(rig.completePanel->ActiveSelf());
    EXPECT_FALSE(rig.reminderPanel->ActiveSelf());
    EXPECT_EQ(script->khinkaliCounter, 3.0f);
    EXPECT_EQ(log.Count("Level complete"), 1);
    EXPECT_EQ(game.runtime.Settings().GetInt(finished), 1);
    Leave();
    Enter();
    EXPECT_EQ(log.Count("Level complete"), 1);
    rig.completePanel->SetActive(false);
    Leave();
    Enter();
    EXPECT_TRUE(rig.completePanel->ActiveSelf());
    EXPECT_EQ(log.Count("Level complete"), 2);
}

TEST_F(HouseTest, OnlyTheHeroOnItsLayerBanks) {
    hero->SetLayer(10);
    score->khinkali = 4;
    director->shopAvaible = true;
    Enter();
    EXPECT_EQ(script->khinkaliCounter, 0.0f);
    EXPECT_EQ(score->khinkali, 4.0f);
    // The button only asks for the tag.
    EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
