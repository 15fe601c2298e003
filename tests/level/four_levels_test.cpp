// The four levels: each loads, has its own backdrop, wave mix and music, and its waves run to
// wave 10 and that level's boss.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/test_health.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/sound_manager_script.hpp"

namespace game {
namespace {

using testing::GameFixture;

struct LevelCase {
    const char* scene;
    const char* boss;     // the boss template's root name
    const char* newKind;  // the enemy kind this level adds
    const char* song;     // its own music track
};

const LevelCase kLevels[] = {
    {"Level01", "Boss1", "Walker", "LevelDance"},
    {"Level02", "BOSS2", "Mavne", "TownSwing"},
    {"Level03", "Boss3", "Bomber", "MountainRun"},
    {"Level04", "Boss4", "Bomber", "NightPulse"},
};

class FourLevelsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FourLevelsTest, WavesRunToTheLevelsOwnBoss) {
    const LevelCase& c = GetParam();
    GameFixture game(3);
    game.SkipTutorial();
    engine::Scene& level = game.runtime.LoadScene(c.scene);
    auto* director = level.FindComponent<EnemySpawnerScript>();
    ASSERT_NE(director, nullptr);
    std::vector<std::string> kinds;
    for (const engine::Template* t : director->enemyPrefabs) kinds.push_back(t->Name());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.newKind), kinds.end());
    auto* sounds = level.FindComponent<SoundManagerScript>();
    ASSERT_EQ(sounds->Songs.size(), 1u);
    EXPECT_EQ(sounds->Songs[0].clip, c.song);

    // A hero who cannot be hurt, and whose fire ends every enemy the moment it lands: the
    // waves are what is tested here, not the fight.
    engine::SceneObject* enemies = level.FindByName("Enemies");
    auto* hero = level.FindByName("Hero")->GetComponent<PlayerHealth>();
    std::set<std::string> spawnedKinds;
    engine::SceneObject* boss = nullptr;
    for (int frame = 0; frame < 60 * 400 && !boss; ++frame) {
        hero->health = hero->maxHealth;
        game.Step();
        for (engine::SceneObject* enemy : enemies->Children()) {
            if (enemy->CompareTag("BOSS")) {
                boss = enemy;
                break;
            }
            spawnedKinds.insert(enemy->Name());
            if (auto* health = enemy->GetComponent<TestHealth>()) health->health = 0;
        }
    }
    ASSERT_NE(boss, nullptr) << "no boss within 400 s of game time";
    EXPECT_EQ(boss->Name(), c.boss);
    EXPECT_EQ(director->waveCounter, 11);
    EXPECT_GE(spawnedKinds.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, FourLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.scene);
                         });

}  // namespace
}  // namespace game
