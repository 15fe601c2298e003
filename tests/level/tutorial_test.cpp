// The tutorial counter in the settings store, shared by every level start.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/level/level_rig.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::LevelRig;

// Stands for a missing key and is turned into nullopt for Build, so it must stay different from
// every stored value in the table.
constexpr int kNoKey = -1000;

struct TutorialCase {
    const char* name;
    int stored;    // kNoKey: no "tutCount" key yet
    int designer;  // the director's tutCount
    bool shown;
    // Expected both in the store and in the director's own tutCount.
    int storedAfter;
};

class TutorialTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialTest, ShowsAfterTwoSecondsAndStopsTime) {
    const TutorialCase& c = GetParam();
    GameFixture game;
    LevelRig rig(game);
    engine::LogCapture log;
    EnemySpawnerScript& director =
        rig.Build({.tutCount = c.designer,
                   .storedTutCount = c.stored == kNoKey ? std::nullopt : std::optional(c.stored)});
    // The checks at 1.9 s and 2.1 s bracket the two-second delay.
    game.StepSeconds(1.9f);
    EXPECT_FALSE(rig.tutPanel->ActiveSelf());
    EXPECT_EQ(game.runtime.GetTime().TimeScale(), 1.0f);
    game.StepSeconds(0.2f);
    EXPECT_EQ(rig.tutPanel->ActiveSelf(), c.shown);
    EXPECT_EQ(game.runtime.GetTime().TimeScale(), c.shown ? 0.0f : 1.0f);
    // The director logs this line only when it finds the key, so the count tells which way the
    // start went.
    EXPECT_EQ(log.Count("HasKey"), c.stored == kNoKey ? 0 : 1);
    EXPECT_EQ(game.runtime.Settings().GetInt("tutCount", -99), c.storedAfter);
    EXPECT_EQ(director.tutCount, c.storedAfter);
    if (c.shown) {
        // The level stands still behind the panel.
        float timer = director.spawnTimer;
        int enemies = rig.ActiveEnemies();
        // Frames keep running at time scale 0, so a timer that ignored the scale would show up as
        // a change here.
        game.StepSeconds(3);
        EXPECT_EQ(director.spawnTimer, timer);
        EXPECT_EQ(rig.ActiveEnemies(), enemies);
    }
}

// Without a key the tutorial shows and the designer's count is stored unchanged, so 2 stays 2. A
// stored count above zero shows it and drops by one, 3 to 2. Zero or less hides it and stays as it
// is, and the designer's 5 gives way to the stored value.
INSTANTIATE_TEST_SUITE_P(Table, TutorialTest,
                         ::testing::Values(TutorialCase{"FirstEverStart", kNoKey, 0, true, 0},
                                           TutorialCase{"FirstStartWithDesignerCount", kNoKey, 2,
                                                        true, 2},
                                           TutorialCase{"StoredZero", 0, 5, false, 0},
                                           TutorialCase{"StoredNegative", -2, 5, false, -2},
                                           TutorialCase{"StoredThree", 3, 0, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a count of 1 the first start finds no key and stores 1, the second lowers it to 0, and the
// third and fourth find 0 and show nothing.
TEST(Tutorial, DesignerCountNShowsOnTheFirstNPlusOneStarts) {
    GameFixture game;
    LevelRig rig(game);
    std::vector<bool> shown;
    for (int start = 0; start < 4; ++start) {
        // The time scale outlives the scene, and at 0 the next start's two seconds would never
        // pass.
        game.runtime.GetTime().SetTimeScale(1);  // the previous tutorial was closed
        // The nullopt carries the store over from start to start; the rig's default would write 0
        // each time and hide every tutorial.
        rig.Build({.tutCount = 1, .storedTutCount = std::nullopt});
        game.StepSeconds(2.1f);
        shown.push_back(rig.tutPanel->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(game.runtime.Settings().GetInt("tutCount"), 0);
}

}  // namespace
}  // namespace game::testing
