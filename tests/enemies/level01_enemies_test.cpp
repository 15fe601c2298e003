// Level01's own enemies: gunmen and Tuntulas come beside the walkers, and a hero who never
// fights back dies of them within a minute.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

TEST(Level01Enemies, AHeroWhoDoesNotFightDiesOfThem) {
    GameFixture game;
    game.SkipTutorial();
    engine::LogCapture log;
    engine::Scene& scene = game.runtime.LoadScene("Level01");
    auto* hero = scene.FindComponent<PlayerHealth>();
    ASSERT_NE(hero, nullptr);
    int diedAt = -1;
    for (int second = 1; second <= 60; ++second) {
        game.StepSeconds(1);
        if (diedAt < 0 && !hero->isAlive) diedAt = second;
    }
    EXPECT_GT(diedAt, 0) << "the hero outlived a minute of enemies";
    // The director draws walkers (0), gunmen (1) and Tuntulas (2); walkers do not hurt, so
    // gunmen's shots or Tuntulas' hits took his health.
    EXPECT_GT(log.Count("RandomedEnemy 1") + log.Count("RandomedEnemy 2"), 0);
    EXPECT_GT(game.audio.PlayCount("Pistol") + game.audio.PlayCount("BrulHurt"), 0);
    // Level01 has no bomber and no laser gun, so their lines never show.
    EXPECT_EQ(log.Count("Throw"), 0);
    EXPECT_EQ(log.Count("ThrowRight"), 0);
}

}  // namespace
}  // namespace game
