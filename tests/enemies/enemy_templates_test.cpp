// What every regular enemy template must carry for the hero's weapons to kill it and so for
// its wave to end: a tag the hero's bullets damage, the enemy layer, and the health base.
#include <gtest/gtest.h>

#include <string>

#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

TEST(EnemyTemplates, EveryWaveKindCanBeKilledByTheHero) {
    struct Case {
        const char* name;
        const char* tag;
    };
    const Case cases[] = {{"Walker", "Gangsta"},
                          {"Gangsta", "Gangsta"},
                          {"Mavne", "Mavne"},
                          {"Tuntula", "Tuntula"},
                          {"Bomber", "Gangsta"}};
    for (const Case& c : cases) {
        GameFixture game;
        EnemyRig rig(game, {20, 0, 0});
        engine::Ref<engine::SceneObject> enemy = rig.SpawnEnemy(c.name, {0, 0});
        EXPECT_EQ(enemy->Tag(), c.tag) << c.name;
        EXPECT_EQ(enemy->Layer(), 10) << c.name;
        ASSERT_NE(enemy->GetComponent<TestWalk>(), nullptr) << c.name;
        auto* health = enemy->GetComponent<TestHealth>();
        ASSERT_NE(health, nullptr) << c.name;
        // Shot dead it leaves the container within the walker base's 5 s.
        game.Step();
        health->health = 0;
        game.StepSeconds(5.1f);
        EXPECT_TRUE(Gone(enemy)) << c.name;
        EXPECT_GE(rig.Count("Coin"), 1) << c.name;
    }
}

}  // namespace
}  // namespace game
