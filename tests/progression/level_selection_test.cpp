// The level selection: captions from the khinkali total, and which scene a level opens.
#include "progression/level_selection.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "progression/score_menu.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"
#include "tests/support/wallet.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

class LevelSelectionTest : public ::testing::Test {
  protected:
    void Open(float khinkali) {
        game.runtime.CreateEmptyScene("Menu");
        game.wallet = MakeWallet(*game.runtime.ActiveScene());
        game.wallet->khinkali = khinkali;
        panel = game.Place("LevelSelectPanel");
        panel->SetActive(true);
        selection = panel->GetComponent<LevelSelection>();
    }
    std::string Caption(int level) { return selection->levelPriceTexts[level - 1]->text; }

    TempDir dir;
    ProgressionRig game{dir.Path()};
    engine::SceneObject* panel = nullptr;
    LevelSelection* selection = nullptr;
    engine::LogCapture log;
};

TEST_F(LevelSelectionTest, CaptionsShowOpenAtThePriceAndTheTotalOverThePriceBelowIt) {
    Open(50);
    ASSERT_EQ(selection->levelPrices, (std::vector<int>{0, 50, 150, 300}));
    EXPECT_EQ(Caption(1), "Open");
    EXPECT_EQ(Caption(2), "Open");  // exactly the price
    EXPECT_EQ(Caption(3), "50 / 150");
    EXPECT_EQ(Caption(4), "50 / 300");

    game.wallet->khinkali = 400;  // captions follow the wallet only when shown again
    EXPECT_EQ(Caption(4), "50 / 300");
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Caption(4), "Open");
}

TEST_F(LevelSelectionTest, ALevelOpensWithEnoughKhinkaliAndNeverSpendsThem) {
    Open(0);
    selection->SelectLevel(3);
    EXPECT_TRUE(selection->morePanel->ActiveSelf());
    EXPECT_EQ(log.Count("You need to collect more khinkali"), 1);
    game.Step();
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Menu");

    selection->SelectLevel(1);  // priced 0: open with no khinkali at all
    game.Step();
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Level01");
}

TEST_F(LevelSelectionTest, EachLevelLoadsItsOwnScene) {
    EXPECT_EQ(LevelSelection::LevelSceneName(2), "Level02");
    EXPECT_EQ(LevelSelection::LevelSceneName(10), "Level010");
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        Open(1000);
        selection->SelectLevel(level);
        game.Step();
        EXPECT_EQ(game.runtime.ActiveScene()->Name(), LevelSelection::LevelSceneName(level));
    }
    Open(1000);
    selection->SelectLevel(9);  // no such level: nothing happens
    game.Step();
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Menu");
}

}  // namespace
}  // namespace game::testing
