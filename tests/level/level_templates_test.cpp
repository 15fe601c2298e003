// The templates a level is made of: the coin, the boss body, and a whole level played
// through with the real walker, boss and banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/level/level_rig.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::LevelRig;

// A walker whose centre is this low stands on the ground (its origin is its body's centre).
constexpr float kOnTheGround = 1.0f;

const engine::Json kGround = {
    {"object",
     {{"name", "Ground"},
      {"tag", "Ground"},
      {"layer", "Ground"},
      {"components", {{{"type", "BoxCollider2D"}, {"size", {60, 2}}, {"offset", {0, -1}}}}}}}};

// A hero as the physics sees him: a body on the hero's layer standing on the ground.
const engine::Json kHero = {
    {"object",
     {{"name", "Hero"},
      {"tag", "Player"},
      {"layer", "Player"},
      {"components",
       {{{"type", "Body2D"}, {"gravityScale", 2}, {"fixedRotation", true}, {"canSleep", false}},
        {{"type", "CapsuleCollider2D"}, {"size", {0.8, 1.9}}, {"offset", {0, 0.95}}}}}}}};

std::vector<engine::SceneObject*> Named(engine::Scene& scene, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() == name) out.push_back(root);
    }
    return out;
}

TEST(CoinTemplate, CoinsBurstApartLandAndLeaveTheHeroAlone) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    scene.Spawn(game.runtime.Templates().Add("TestGround", kGround), {0, 0});
    engine::SceneObject* hero =
        scene.Spawn(game.runtime.Templates().Add("TestHero", kHero), {0, 0});
    game.StepSeconds(0.5f);
    engine::Vec3 heroAt = hero->Position();
    // Beside the hero, not on him: his touch would collect them.
    for (int i = 0; i < 4; ++i) scene.Spawn(game.runtime.GetTemplate("Coin"), {4, 1});

    game.StepSeconds(0.1f);
    std::vector<engine::SceneObject*> coins = Named(scene, "Coin");
    ASSERT_EQ(coins.size(), 4u);
    for (engine::SceneObject* coin : coins) EXPECT_GT(coin->Position().y, 1);  // they jump up
    game.StepSeconds(2);
    std::set<float> xs;
    for (engine::SceneObject* coin : coins) {
        EXPECT_NEAR(coin->Position().y, 0.2f, 0.05f);  // lying on the ground
        xs.insert(coin->Position().x);
    }
    EXPECT_EQ(xs.size(), 4u);
    EXPECT_NEAR(hero->Position().x, heroAt.x, 1e-3f);
    EXPECT_NEAR(hero->Position().y, heroAt.y, 1e-3f);

    game.StepSeconds(8);  // ten seconds after the drop nobody took them
    EXPECT_TRUE(Named(scene, "Coin").empty());
}

// Level01's boss until it gets behaviour: it stands where it lands and leaves only when shot
// dead, with its whole death sequence (no timer ends the fight for it).
TEST(Boss1Template, StandsUntilKilledThenExplodesAndDropsItsLoot) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    scene.Spawn(game.runtime.Templates().Add("TestGround", kGround), {0, 0});
    engine::LogCapture log;
    engine::SceneObject* boss = scene.Spawn(game.runtime.GetTemplate("Boss1"), {0, 0});
    EXPECT_EQ(boss->Tag(), "BOSS");
    EXPECT_EQ(boss->Layer(), 21);
    engine::Ref<engine::SceneObject> ref(boss);
    game.StepSeconds(60);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(boss->ActiveSelf());
    EXPECT_NEAR(boss->Position().y, 0, 0.05f);

    auto* health = boss->GetComponent<BOSSHealth>();
    ASSERT_NE(health, nullptr);
    health->health = -1000;
    game.StepSeconds(health->afterParticlesTimer + 0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.Count("Die"), 1);
    EXPECT_EQ(Named(scene, "Coin").size(), 20u);
    EXPECT_EQ(Named(scene, "Khinkali").size(), 50u);
}

// Ten waves with the real templates: every walker that comes is shot down as soon as it
// stands on the ground, and the level must end with the reminder.
TEST(LevelTemplates, ALevelOfWalkersAndTheBossCanBeWonInFourMinutes) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.spawnDelay = 1, .coolDownTime = 3});
    director.enemyPrefabs = {&game.runtime.GetTemplate("Walker")};
    director.bossPrefabs = {&game.runtime.GetTemplate("Boss1")};
    director.animatedText = &game.runtime.GetTemplate("WaveBanner");
    engine::Scene& scene = game.Scene();
    scene.Spawn(game.runtime.Templates().Add("TestGround", kGround), {0, 0});
    scene.Spawn(game.runtime.Templates().Add("TestHero", kHero), {0, 0});
    engine::LogCapture log;

    int killed = 0;
    int maxCoins = 0;
    while (!rig.reminderPanel->ActiveSelf() && game.runtime.GetTime().ScaledTime() < 240) {
        game.Step();
        for (TestHealth* enemy : scene.FindComponents<TestHealth>()) {
            bool standing = enemy->Object().Position().y < kOnTheGround;
            if (enemy->isAlive && enemy->health > 0 && standing) {
                enemy->health = 0;
                ++killed;
            }
        }
        for (BOSSHealth* boss : scene.FindComponents<BOSSHealth>()) {
            if (boss->health > 0) {
                boss->health = 0;
                ++killed;
            }
        }
        maxCoins = std::max(maxCoins, static_cast<int>(Named(scene, "Coin").size()));
        // Banners leave before the next one comes.
        EXPECT_LE(rig.Banners().size(), 1u);
    }
    EXPECT_TRUE(rig.reminderPanel->ActiveSelf());
    EXPECT_EQ(director.waveCounter, 11);
    EXPECT_EQ(log.Count("Done"), 9);
    EXPECT_GE(killed, 16);  // about one a second over windows of 18.8 s, plus wave 10's one
    EXPECT_GT(maxCoins, 0);
    EXPECT_EQ(rig.ActiveEnemies(), 0);
}

// The same seed gives the same level: the same enemies at the same places, the same deaths
// and coin flights, frame for frame.
TEST(LevelTemplates, ASeedReplaysTheSameLevel) {
    struct Run {
        std::uint64_t hash;
        std::vector<std::string> log;
    };
    auto play = [](std::uint64_t seed) {
        GameFixture game(seed);
        LevelRig rig(game);
        EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.7f, .coolDownTime = 2});
        director.enemyPrefabs = {&game.runtime.GetTemplate("Walker")};
        engine::Scene& scene = game.Scene();
        scene.Spawn(game.runtime.Templates().Add("TestGround", kGround), {0, 0});
        scene.Spawn(game.runtime.Templates().Add("TestHero", kHero), {0, 0});
        engine::LogCapture log;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            game.Step();
            for (TestHealth* enemy : scene.FindComponents<TestHealth>()) {
                bool standing = enemy->Object().Position().y < kOnTheGround;
                if (enemy->isAlive && standing) enemy->health -= 1;
            }
        }
        return Run{scene.StateHash(), log.Lines()};
    };
    Run first = play(7);
    Run again = play(7);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_EQ(first.log, again.log);
    EXPECT_GT(first.log.size(), 10u);
    EXPECT_NE(play(8).hash, first.hash);
}

}  // namespace
}  // namespace game::testing
