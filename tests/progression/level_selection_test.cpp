// The level selection: captions from the khinkali total, and which scene a level opens.
#include "progression/level_selection.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "progression/score_menu.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"
#include "tests/support/wallet.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

// Opens the level selection over a wallet with a chosen khinkali total and checks what each card
// shows and which scene a level loads. Captions are worked out when the panel is shown, so the
// total and the finished marks must be in place before that, and later changes need the panel
// hidden and shown again. Scene changes are checked after a step.
class LevelSelectionTest : public ::testing::Test {
  protected:
    // Starts from a fresh menu scene each time, so a test may call it repeatedly, even after a
    // level has replaced the menu. The wallet is filled before the panel is activated because the
    // captions are computed at that moment.
    void Open(float khinkali) {
        game.runtime.CreateEmptyScene("Menu");
        game.wallet = MakeWallet(*game.runtime.ActiveScene());
        game.wallet->khinkali = khinkali;
        panel = game.Place("LevelSelectPanel");
        panel->SetActive(true);
        selection = panel->GetComponent<LevelSelection>();
    }
    // Levels count from 1 and the list from 0, so level 4 reads entry 3. There is no range check:
    // the level must be one the panel lists.
    std::string Caption(int level) { return selection->levelPriceTexts[level - 1]->text; }

    TempDir dir;
    ProgressionRig game{dir.Path()};
    engine::SceneObject* panel = nullptr;
    LevelSelection* selection = nullptr;
    engine::LogCapture log;
};

TEST_F(LevelSelectionTest, CaptionsShowOpenAtThePriceAndTheTotalOverThePriceBelowIt) {
    Open(50);
    // The captions below rest on these prices, so the test stops here if they differ. With a total
    // of 50, level 2 is open at exactly its price and level 3 shows "50 / 150".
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

// A shut level shows a padlock and its price in place of its Play button; a finished one
// (as the settings store tells) carries a mark, open or not.
TEST_F(LevelSelectionTest, EachCardShowsPlayOrItsLockAndAMarkOnceFinished) {
    struct Case {
        float khinkali;
        std::vector<const char*> finished;
        std::vector<bool> open;
        std::vector<bool> marked;
    };
    // A total of 73 is past 50 but short of 150, so two levels open; 300 meets the highest price
    // exactly and opens all four. Level 3 is finished in the last row while level 2 is not, so
    // marks need not be consecutive.
    const Case cases[] = {
        {0, {}, {true, false, false, false}, {false, false, false, false}},
        {73, {"Level01"}, {true, true, false, false}, {true, false, false, false}},
        {300, {"Level01", "Level03"}, {true, true, true, true}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khinkali);
        // Clears the finished marks of the previous case, which would otherwise carry over in the
        // settings.
        game.runtime.Settings().DeleteAll();
        for (const char* scene : c.finished) {
            game.runtime.Settings().SetInt(LevelSelection::FinishedKey(scene), 1);
        }
        Open(c.khinkali);
        // Stops the test before the loop indexes the list with 0 to 3.
        ASSERT_EQ(selection->levelLocks.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(selection->levelPlayButtons[i]->ActiveSelf(), c.open[i]);
            EXPECT_EQ(selection->levelLocks[i]->ActiveSelf(), !c.open[i]);
            EXPECT_EQ(selection->levelDoneMarks[i]->ActiveSelf(), c.marked[i]);
        }
    }
    // The padlock's button names the price and, pressed, asks for more khinkali.
    Open(73);
    // Entry 2 is level 3, priced 150, which stays shut with a total of 73.
    engine::SceneObject* locked = selection->levelLocks[2].Get();
    const auto* caption = locked->GetComponentInChildren<engine::TextLabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "150");
    auto* button = locked->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    button->Release(true);
    EXPECT_TRUE(selection->morePanel->ActiveSelf());
}

TEST_F(LevelSelectionTest, ALevelOpensWithEnoughKhinkaliAndNeverSpendsThem) {
    Open(0);
    selection->SelectLevel(3);
    EXPECT_TRUE(selection->morePanel->ActiveSelf());
    EXPECT_EQ(log.Count("You need to collect more khinkali"), 1);
    // The step gives a requested scene change time to happen, so finding the menu still active
    // means that none was requested.
    game.Step();
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Menu");

    selection->SelectLevel(1);  // priced 0: open with no khinkali at all
    game.Step();
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Level01");
}

TEST_F(LevelSelectionTest, EachLevelLoadsItsOwnScene) {
    // The prefix always ends in a zero and the number is not padded to a width, which is why level
    // 10 gives "Level010".
    EXPECT_EQ(LevelSelection::LevelSceneName(2), "Level02");
    EXPECT_EQ(LevelSelection::LevelSceneName(10), "Level010");
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // A total of 1000 is above the highest price of 300, so price cannot be what stops a
        // level. The menu is rebuilt on each pass because the previous one loaded a level over it.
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
