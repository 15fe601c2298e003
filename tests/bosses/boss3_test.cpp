// The third boss: hovering over the hero, sight and approach, the lightning objects and the
// strike loop its detected state starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/boss3_script.hpp"
#include "bosses/boss3_shoot_script.hpp"
#include "bosses/boss_health.hpp"
#include "bosses/lightning_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

constexpr int kHeroLayer = 9;
constexpr int kGroundLayer = 16;
constexpr float kStep = 0.02f;  // one physics step per frame of this length

// A boss over flat ground with its bar, one lightning object right below it and a hero with
// health; built from data as a level would, with or without its animation graph.
class Boss3Test : public ::testing::Test {
  protected:
    void SetUp() override {
        game.SkipTutorial();
        ground = scene.CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        ground->SetLocalPosition({0, -0.5f});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});

        hero = scene.CreateObject("Hero");
        hero->SetTag("Player");
        hero->SetLayer(kHeroLayer);
        hero->SetLocalPosition({8, 1});
        hero->AddComponent<engine::Body2D>()->SetGravityScale(0);
        hero->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        heroHealth = hero->AddComponent<PlayerHealth>();
        heroHealth->maxHealth = heroHealth->health = 100;
    }

    // The boss root at (0, y) facing +x; its lightning hangs from x = `boltX` below it.
    void MakeBoss(bool withGraph, float y = 0, float boltX = 0) {
        engine::Json components = engine::Json::parse(R"([
            {"type": "Body2D", "gravityScale": 0, "fixedRotation": true, "canSleep": false},
            {"type": "BoxCollider2D", "size": [1.5, 3], "offset": [0, 1.5]},
            {"type": "BOSS3Script", "speed": 100, "distanceToPlayer": 3,
             "changeDirTimeRandom1": 100, "changeDirTimeRandom2": 100,
             "PlayerLayer": [9, 16], "bar": "BOSS3/Bar"},
            {"type": "BOSS3ShootScript", "damage": 7, "delay": 1,
             "Lightnings": ["BOSS3/Bolt"], "randomLightningIndex": 0}])");
        if (withGraph) components.push_back({{"type", "AnimController"}, {"graph", "boss3"}});
        engine::Json bolt = engine::Json::parse(R"({"name": "Bolt", "layer": 12,
            "active": false, "components": [
            {"type": "Body2D", "gravityScale": 0, "fixedRotation": true, "canSleep": false},
            {"type": "BoxCollider2D", "size": [1, 4], "offset": [0, -2]},
            {"type": "LightningScript", "particles": "LightningImpact"}]})");
        bolt["position"] = {boltX, 0};
        engine::Json doc = {{"object",
                             {{"name", "BOSS3"},
                              {"tag", "BOSS"},
                              {"layer", 21},
                              {"components", components},
                              {"children", {{{"name", "Bar"}}, bolt}}}}};
        const engine::Template& prefab =
            game.runtime.Templates().Add("TestBoss3_" + std::to_string(++made), doc);
        boss = scene.Spawn(prefab, {0, y});
        bar = boss->FindChild("Bar");
        lightning = boss->FindChild("Bolt");
        script = boss->GetComponent<BOSS3Script>();
        shooter = boss->GetComponent<BOSS3ShootScript>();
        anim = boss->GetComponent<engine::AnimController>();
        body = boss->GetComponent<engine::Body2D>();
    }

    GameFixture game;
    engine::Scene& scene = game.NewScene("Level03");
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* lightning = nullptr;
    BOSS3Script* script = nullptr;
    BOSS3ShootScript* shooter = nullptr;
    engine::AnimController* anim = nullptr;
    engine::Body2D* body = nullptr;
    int made = 0;
};

TEST_F(Boss3Test, HoversTowardFiveAboveTheHeroBySmoothingStepsWhileHeLives) {
    MakeBoss(false, 2);
    // One physics step of 0.02 s keeps (1 + k) / (1 + k + 0.48 k^2 + 0.235 k^3) of the gap,
    // k = 2 / 0.15 * 0.02: about 97 %.
    const float k = 2.0f / 0.15f * kStep;
    const float keep = (1 + k) / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float y = boss->Position().y;
    for (int i = 0; i < 3; ++i) {
        float target = hero->Position().y + 5;  // as the boss reads it, before the step
        game.Step(1, kStep);
        y = target + (y - target) * keep;
        EXPECT_NEAR(boss->Position().y, y, 1e-4f);
    }
    EXPECT_NEAR(keep, 0.9705f, 1e-3f);

    // It follows the hero up onto a ledge, approaching from above as well.
    hero->SetPosition({8, 4, 0});
    game.StepSeconds(5, kStep);
    EXPECT_NEAR(boss->Position().y, 9, 0.05f);

    // A dead hero no longer holds it up; it goes on moving sideways.
    heroHealth->isAlive = false;
    hero->SetPosition({8, -20, 0});
    float x = boss->Position().x;
    game.StepSeconds(0.5f, kStep);
    EXPECT_NEAR(boss->Position().y, 9, 0.05f);
    EXPECT_NE(boss->Position().x, x);
}

TEST_F(Boss3Test, SeenHeroIsApproachedFasterUntilTheDistanceThenFacedStandingStill) {
    struct Case {
        float distanceToPlayer;
        float heroX;
        float vx;  // expected along +x per facing
    };
    // Patrol speed 100 gives 0.02 x 100 = 2 units per second, the approach 0.02 x 130.
    for (Case c : {Case{3, 8, 2.6f}, Case{3, -8, -2.6f}, Case{30, 8, 0}, Case{30, -8, 0}}) {
        SCOPED_TRACE(c.distanceToPlayer + c.heroX);
        MakeBoss(false, 4);
        script->distanceToPlayer = c.distanceToPlayer;
        hero->SetPosition({c.heroX, 1, 0});
        // Seen at the first frame; the next step turns it, the one after moves that way.
        game.Step(3, kStep);
        ASSERT_TRUE(script->playerDetected);
        float f = c.heroX > 0 ? 1.0f : -1.0f;
        EXPECT_EQ(boss->LocalScale().x, f);
        EXPECT_EQ(bar->LocalScale().x, f);
        EXPECT_NEAR(body->Velocity().x, c.vx, 1e-3f);
        if (c.vx == 0) {
            EXPECT_EQ(body->Velocity().y, 0);
        }
        boss->SetActive(false);
    }

    // Out of sight it patrols the way it faces at the plain speed.
    MakeBoss(false, 4);
    hero->SetActive(false);
    game.Step(2, kStep);
    EXPECT_FALSE(script->playerDetected);
    EXPECT_NEAR(body->Velocity().x, 2, 1e-3f);
}

TEST_F(Boss3Test, SightFromTheEyeIsBlockedByAWallAndKeepsItsValueWhenItHitsNothing) {
    MakeBoss(false, 0);
    game.Step(2);
    EXPECT_TRUE(script->playerDetected);
    engine::SceneObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->SetLocalPosition({4, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 30});
    game.Step(2);
    EXPECT_FALSE(script->playerDetected);
    wall->SetActive(false);
    script->PlayerLayer = {1u << 30};
    game.Step(2);
    EXPECT_FALSE(script->playerDetected);
}

TEST_F(Boss3Test, AStrikeHurtsTheHeroOnceHoweverLongItTouchesHim) {
    // The boss hangs over the hero with its bolt reaching down onto him, not the ground.
    hero->SetPosition({0, 2.5f, 0});
    MakeBoss(false, 5);
    heroHealth->isAlive = false;  // keep the boss where it is
    game.Step();
    const float full = heroHealth->health;
    engine::LogCapture log;
    shooter->LightStrike();
    EXPECT_TRUE(lightning->ActiveSelf());
    game.StepSeconds(0.1f, kStep);
    EXPECT_FLOAT_EQ(heroHealth->health, full - 7);
    EXPECT_EQ(log.Count("Particle"), 1);
    EXPECT_TRUE(lightning->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    game.StepSeconds(0.15f, kStep);
    EXPECT_FLOAT_EQ(heroHealth->health, full - 7);
    // 0.2 s after the strike: off and solid again for the next one.
    EXPECT_FALSE(lightning->ActiveSelf());
    EXPECT_FALSE(lightning->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    EXPECT_EQ(log.Count("LIGHTNING"), 1);

    shooter->LightStrike();
    game.StepSeconds(0.25f, kStep);
    EXPECT_FLOAT_EQ(heroHealth->health, full - 14);
}

TEST_F(Boss3Test, AStrikeThatTouchesTheGroundFirstSparesTheHeroWhoWalksIntoIt) {
    MakeBoss(false, 3, -3);  // the bolt reaches 1 unit into the ground, beside the hero
    hero->SetPosition({0, 1, 0});
    heroHealth->isAlive = false;
    game.Step();
    const float full = heroHealth->health;
    shooter->LightStrike();
    game.Step(2, kStep);
    EXPECT_TRUE(lightning->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    hero->SetPosition({-3, 1, 0});
    game.StepSeconds(0.1f, kStep);
    EXPECT_FLOAT_EQ(heroHealth->health, full);
}

TEST_F(Boss3Test, StrikesComeEveryDelayWhileSeenAndTwiceAsOftenAfterABriefLoss) {
    MakeBoss(true, 0);
    script->distanceToPlayer = 100;  // it stays where it is
    heroHealth->isAlive = false;     // at its height too
    engine::LogCapture log;
    game.StepSeconds(0.1f);
    ASSERT_TRUE(anim->IsInState("Detected"));
    game.StepSeconds(3.0f);
    EXPECT_EQ(log.Count("LIGHTNING"), 3);  // at 1, 2 and 3 s

    // Lost at 3.2 s for 0.3 s: the running loop strikes on at 4 s, the new entry at 3.5 s
    // starts a second one striking at 4.5, 5.5 ...
    engine::SceneObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->SetLocalPosition({4, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 30});
    game.StepSeconds(0.3f);
    EXPECT_TRUE(anim->IsInState("Walk"));
    wall->SetActive(false);
    game.StepSeconds(0.1f);
    EXPECT_TRUE(anim->IsInState("Detected"));
    game.StepSeconds(2.2f);  // to 5.7 s
    EXPECT_EQ(log.Count("LIGHTNING"), 3 + 4);

    // Out of sight for good: each loop ends at its next strike.
    hero->SetActive(false);
    script->playerDetected = false;
    game.StepSeconds(3);
    EXPECT_EQ(log.Count("LIGHTNING"), 3 + 4 + 2);
}

TEST_F(Boss3Test, StrikeIndexIsRedrawnWithinTheListAndABadStartIndexIsNoCrash) {
    MakeBoss(false, 0);
    game.Step();
    shooter->randomLightningIndex = 5;  // past the one-entry list
    shooter->LightStrike();
    EXPECT_TRUE(lightning->ActiveSelf());
    game.StepSeconds(0.25f);
    EXPECT_EQ(shooter->randomLightningIndex, 0);

    // Two strikes 0.1 s apart, the second from the T key: the object goes off at the first
    // one's 0.2 s mark.
    shooter->LightStrike();
    game.StepSeconds(0.1f);
    game.PressKey(engine::Key::T);
    game.Step();
    EXPECT_TRUE(lightning->ActiveSelf());
    game.StepSeconds(0.12f);
    EXPECT_FALSE(lightning->ActiveSelf());
}

// The shipped boss in the first level: it rises over the hero, strikes him with lightning,
// and dies like any boss.
TEST(Boss3InLevel, StrikesTheHeroAndDiesAtZeroHealth) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& level = game.LoadLevelWithoutWaves("Level01");
    engine::SceneObject* hero = level.FindByName("Hero");
    auto* heroHealth = hero->GetComponent<PlayerHealth>();
    engine::SceneObject* boss =
        level.Spawn(game.runtime.GetTemplate("Boss3"), hero->Position() + engine::Vec3{6, 0}, 0,
                    level.FindByName("Enemies"));
    ASSERT_TRUE(boss->CompareTag("BOSS"));
    auto* anim = boss->GetComponent<engine::AnimController>();
    const float full = heroHealth->health;
    bool detected = false;
    for (int i = 0; i < 60 * 10 && !detected; ++i) {
        game.Step();
        detected = anim->IsInState("Detected");
    }
    ASSERT_TRUE(detected);
    game.StepSeconds(3);
    EXPECT_NEAR(boss->Position().y, hero->Position().y + 5, 1);
    for (int i = 0; i < 60 * 20 && heroHealth->health >= full; ++i) game.Step();
    EXPECT_LT(heroHealth->health, full);

    // A dead boss is deactivated and, being a spawned copy, destroyed at the end of that
    // frame: only a handle may look at it afterwards.
    engine::Ref<engine::SceneObject> bossRef(boss);
    boss->GetComponent<BOSSHealth>()->health = 0;
    game.StepSeconds(5);
    EXPECT_TRUE(!bossRef || !bossRef->ActiveSelf());
}

}  // namespace
}  // namespace game
