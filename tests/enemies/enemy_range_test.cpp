// The enemy test range (assets/scenes/EnemyRange.json): every kind, placed as the levels
// place it, does its thing around the real hero within a few seconds.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

TEST(EnemyRange, EveryKindAttacksTheHero) {
    GameFixture game;
    game.SkipTutorial();
    engine::LogCapture log;
    engine::Scene& scene = game.runtime.LoadScene("EnemyRange");
    auto* hero = scene.FindComponent<PlayerHealth>();
    ASSERT_NE(hero, nullptr);
    float full = hero->health;
    int bolts = 0;
    int grenades = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        game.Step();
        for (engine::SceneObject* root : scene.Roots()) {
            bolts += root->Name() == "LaserBolt" && root->ActiveSelf();
            grenades += root->Name() == "GrenadeBurst" && root->ActiveSelf();
        }
    }
    EXPECT_GT(game.audio.PlayCount("Pistol"), 1);      // the gunman
    EXPECT_GT(game.audio.PlayCount("ShootRifle"), 1);  // the Mavne's bursts
    EXPECT_GT(log.Count("Throw"), 1);                  // the bomber
    EXPECT_GT(grenades, 0);                            // ... whose grenades burst
    EXPECT_GT(bolts, 0);                               // the laser gun
    EXPECT_LT(hero->health, full);
    // The laser gun stands outside the container the waves count.
    for (engine::SceneObject* enemy : scene.FindByName("Enemies")->Children()) {
        EXPECT_NE(enemy->Name(), "LaserGun");
    }
}

}  // namespace
}  // namespace game
