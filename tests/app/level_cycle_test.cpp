// --levels: the run goes on to the next listed level whenever the game leaves the one it plays,
// and a restart of that level, or a step to the next one by the game itself, changes nothing.
#include "app/level_cycle.hpp"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

TEST(LevelCycle, LeavingALevelLoadsTheNextInTurnAndAfterTheLastTheFirst) {
    engine::Runtime runtime{engine::RuntimeOptions{
        .assetsDir = TW_FIXTURES_DIR "/fixtures/cycle_assets", .dataDir = {}}};
    LevelCycle cycle({"A", "B"});
    runtime.AddFrameHook(&cycle);
    runtime.LoadScene("A");
    struct Step {
        const char* gameGoesTo;  ///< what the game asks for in this frame (empty: nothing)
        const char* thenActive;  ///< the scene active two frames later
    };
    const Step steps[] = {
        {"", "A"},      // playing
        {"A", "A"},     // a restart stays
        {"Menu", "B"},  // left: the next level instead of the menu
        {"Menu", "A"},  // after the last, the first
        {"B", "B"},     // the game went on to the next level by itself
        {"Menu", "A"},  // and the one after it comes next
    };
    for (const Step& step : steps) {
        if (*step.gameGoesTo) runtime.RequestSceneLoad(step.gameGoesTo);
        runtime.Frame(1 / 60.0f);  // the game's change
        runtime.Frame(1 / 60.0f);  // the cycle's, if any
        EXPECT_EQ(runtime.ActiveScene()->Name(), step.thenActive) << step.gameGoesTo;
    }
}

TEST(LevelCycle, ListsAreNamesBetweenCommas) {
    EXPECT_EQ(SplitLevelList("Level01,Level02"), (std::vector<std::string>{"Level01", "Level02"}));
    EXPECT_EQ(SplitLevelList("Level03"), (std::vector<std::string>{"Level03"}));
    for (const char* bad : {"", ",", "A,", ",A", "A,,B"})
        EXPECT_TRUE(SplitLevelList(bad).empty()) << bad;
}

}  // namespace
}  // namespace app::testing
