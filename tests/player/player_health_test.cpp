// The hero's health: the bar, death (by hits and by falling), the die panel a second later,
// revive where he died or at the house, the forced video every fifth death, heals.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/input/haptics.hpp"
#include "engine/ui/slider.hpp"
#include "level/house_script.hpp"
#include "menus/ads_manager.hpp"
#include "tests/support/combat_rig.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

struct HeroHealth : ::testing::Test {
    GameFixture game;
    CombatRig rig{game};
    engine::SceneObject* diePanel = rig.scene.CreateObject("DiePanel");
    engine::SceneObject* controls = rig.scene.CreateObject("Controllers");
    engine::SceneObject* house = rig.scene.CreateObject("House");
    engine::Slider* bar = rig.scene.CreateObject("HealthBar")->AddComponent<engine::Slider>();
    AdsManager* ads = rig.scene.CreateObject("Ads")->AddComponent<AdsManager>();
    testing::HeroParts parts;
    PlayerHealth* health = nullptr;
    engine::LogCapture log;

    void SetUp() override {
        diePanel->SetActive(false);
        house->SetPosition({-6, 0.5f});
        house->AddComponent<HouseScript>();
        bar->maxValue = 100;
        parts = rig.Hero({2, 0});
        health = parts.hero->GetComponent<PlayerHealth>();
        health->DiePanel = diePanel;
        health->controllersPanel = controls;
        game.StepSeconds(0.3f);
    }
};

TEST_F(HeroHealth, AHitFarBelowZeroEmptiesTheBarAndTheDiePanelOpensASecondLater) {
    health->health = 5;
    game.Step();
    EXPECT_FLOAT_EQ(bar->value, 5);
    health->health = -20;
    game.Step();
    EXPECT_FLOAT_EQ(bar->value, 0);
    EXPECT_FALSE(health->isAlive);
    EXPECT_FALSE(parts.movement->canMove);
    EXPECT_FALSE(parts.movement->Enabled());
    EXPECT_FLOAT_EQ(parts.body->GravityScale(), 4);
    EXPECT_EQ(game.runtime.Settings().GetInt("DieCounter"), 1);
    game.StepSeconds(0.9f);
    EXPECT_FALSE(diePanel->ActiveSelf());
    game.StepSeconds(0.15f);
    EXPECT_TRUE(diePanel->ActiveSelf());
    EXPECT_FALSE(controls->ActiveSelf());
    EXPECT_EQ(log.Count("Full screen ad not loaded!"), 1);
    // He fell through the floor, still counted once.
    EXPECT_LT(parts.hero->Position().y, -1);
    EXPECT_EQ(game.runtime.Settings().GetInt("DieCounter"), 1);
}

TEST_F(HeroHealth, ReviveBringsHimBackAboveWhereHeDiedAndEachDeathKeepsItsOwnPlace) {
    for (float x : {2.0f, 7.0f}) {
        SCOPED_TRACE(x);
        parts.hero->SetPosition({x, 3, 0});
        parts.body->SetVelocity({0, 0});
        health->health = 0;
        game.Step();
        engine::Vec3 died = health->beforeDiePos;
        game.StepSeconds(1.5f);
        log.Clear();
        health->Revive();
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Revive", "Unda gaaqros"}));
        EXPECT_NEAR(parts.hero->Position().x, died.x, 1e-4f);
        EXPECT_NEAR(parts.hero->Position().y, died.y + 1, 1e-4f);
        EXPECT_FLOAT_EQ(health->health, 180);
        EXPECT_TRUE(health->isAlive);
        EXPECT_FALSE(diePanel->ActiveSelf());
        EXPECT_TRUE(controls->ActiveSelf());
        EXPECT_FLOAT_EQ(parts.body->GravityScale(), 1);
        game.Step();
        EXPECT_FLOAT_EQ(health->health, 100);  // cut to maxHealth
        EXPECT_TRUE(parts.movement->canMove);
        game.StepSeconds(1);
    }
}

// A death in the air under a platform: put back a unit higher, he would stand inside it, held
// there by the solver for good (the level could never be finished).
TEST_F(HeroHealth, ReviveUnderAPlatformPutsHimWhereHeFitsAndElseAtTheHouse) {
    struct Case {
        const char* name;
        float platformAboveHisHead;  // from the top of his head where he died to its underside
        bool atTheHouse;
        float above;  // over where he died, when not at the house
    };
    const Case cases[] = {
        {"clear of a unit higher", 1.2f, false, 1},
        {"in the way of a unit higher", 0.5f, false, 0},
        {"touching his head", 0.0f, false, 0},
        {"through his head", -0.4f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parts.hero->SetPosition({2, 1.5f, 0});
        parts.body->SetVelocity({0, 0});
        health->health = 0;
        game.Step();
        engine::Vec3 died = health->beforeDiePos;
        float underside = died.y + 2 + c.platformAboveHisHead;  // the rig's hero is 2 tall
        engine::SceneObject* platform =
            testing::AddBlock(rig.scene, "Platform", died.x, underside + 0.75f, 6, 0.75f);
        game.StepSeconds(1.5f);
        health->Revive();
        engine::Vec3 at = parts.hero->Position();
        if (c.atTheHouse) {
            EXPECT_NEAR(at.x, -6, 1e-4f);
            EXPECT_NEAR(at.y, 0.5f, 1e-4f);
        } else {
            EXPECT_NEAR(at.x, died.x, 1e-4f);
            EXPECT_NEAR(at.y, died.y + c.above, 1e-4f);
        }
        rig.scene.Destroy(platform);
        game.StepSeconds(1);
    }
}

TEST_F(HeroHealth, FallingOutOfTheLevelKillsAndReviveTakesHimToTheHouse) {
    parts.hero->SetPosition({2, -10, 0});
    game.Step(2);  // the fall is seen on one frame tick, the death runs on the next
    EXPECT_FALSE(health->isAlive);
    EXPECT_LE(health->beforeDiePos.y, -10);
    game.StepSeconds(1.2f);
    game.PressKey(engine::Key::R);  // the test key
    game.Step();
    EXPECT_TRUE(health->isAlive);
    EXPECT_NEAR(parts.hero->Position().x, -6, 0.1f);
    EXPECT_NEAR(parts.hero->Position().y, 0.5f, 0.1f);
}

TEST_F(HeroHealth, TheFifthDeathAsksForARewardedVideoAndStartsTheCountAgain) {
    game.runtime.Settings().SetInt("DieCounter", 4);
    health->dieCounter = 4;
    health->health = 0;
    game.Step();
    EXPECT_EQ(log.Count("Rewarded ad not loaded!"), 1);  // nothing is loaded without a service
    EXPECT_EQ(health->dieCounter, 0);
    EXPECT_EQ(game.runtime.Settings().GetInt("DieCounter"), 0);
}

TEST_F(HeroHealth, AHealShowsTheTruncatedAmountInGreenAboveHimAndIsCutToTheMaximum) {
    health->health = 90;
    health->Heal(25.9f);
    ASSERT_EQ(rig.Numbers(), std::vector<std::string>{"25"});
    EXPECT_EQ(rig.NumberColor(), kHealGreen);
    engine::SceneObject* number = rig.Active("DamageText")[0];
    EXPECT_NEAR(number->Position().y, parts.hero->Position().y + 2, 1e-4f);
    EXPECT_NEAR(number->LocalScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(number->LocalScale().z, 1.3f, 1e-5f);
    game.Step();
    EXPECT_FLOAT_EQ(health->health, 100);
}

TEST_F(HeroHealth, AHitsLossOfSteeringEndsUnlessHeIsSliding) {
    health->DamageEffect(0.2f);
    EXPECT_FALSE(parts.movement->canMove);
    game.StepSeconds(0.25f);
    EXPECT_TRUE(parts.movement->canMove);
    health->DamageEffect(0.2f);
    parts.movement->isSliding = true;
    game.StepSeconds(0.25f);
    EXPECT_FALSE(parts.movement->canMove);
}

// What the platform was asked to buzz.
struct FeltPulses : engine::Haptics {
    int count = 0;
    void Pulse(float strength, float seconds) override {
        ++count;
        EXPECT_GT(strength, 0);
        EXPECT_GT(seconds, 0);
    }
};

TEST_F(HeroHealth, EachHitBuzzesOnceWhileVibrationIsOnAndNothingElseDoes) {
    FeltPulses felt;
    game.runtime.Provide<engine::Haptics>(&felt);
    struct Case {
        const char* what;
        int vibration;  // the stored setting; -1: none stored (on by default)
        float healthAfter;
        int pulses;
    };
    const Case cases[] = {
        {"a hit", -1, 80, 1},    {"a hit, vibration off", 0, 80, 0},   {"a heal", 1, 100, 0},
        {"no change", 1, 90, 0}, {"a hit, damaged setting", 9, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.runtime.Settings().DeleteKey("Vibration");
        if (c.vibration >= 0) game.runtime.Settings().SetInt("Vibration", c.vibration);
        health->health = 90;
        game.Step();
        felt.count = 0;
        health->health = c.healthAfter;
        game.Step(3);
        EXPECT_EQ(felt.count, c.pulses);
    }
    // A dead hero feels no more hits.
    health->health = 0;
    game.Step();
    felt.count = 0;
    health->health = -50;
    game.Step();
    EXPECT_EQ(felt.count, 0);
    game.runtime.Provide<engine::Haptics>(nullptr);
}

}  // namespace
}  // namespace game
