// The whole loop on the real scenes and one data directory: first start, a language, a
// level whose earnings reach the menu, a purchase, and a second start of the program that
// finds it all again, as the save tool shows it too.
#include <gtest/gtest.h>

#include "level/house_script.hpp"
#include "menus/gameplay_buttons_manager.hpp"
#include "menus/menu_buttons_manager.hpp"
#include "player/player_score.hpp"
#include "progression/level_selection.hpp"
#include "progression/save_writer.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"
#include "ui/language_manager.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

TEST(MenuRoundTrip, EarningsAndAPurchaseOutliveTheProgram) {
    TempDir dir;
    float akPrice = 0;
    {
        ProgressionRig game(dir.Path());
        game.runtime.LoadScene("Menu");
        game.Step();
        game.Find<LanguageManager>().SelectLanguage(1);  // English, on the first-run panel
        game.Step(2);
        EXPECT_EQ(game.runtime.Settings().GetInt("LanguageSelected"), 1);

        game.runtime.Settings().SetInt("tutCount", 0);  // no tutorial stopping the level
        game.Find<MenuButtonsManager>().PlayButton();
        game.Find<LevelSelection>().SelectLevel(1);
        game.Step(2);
        ASSERT_EQ(game.runtime.ActiveScene()->Name(), "Level01");
        auto& score = game.Find<PlayerScore>();
        score.coin = 1600;  // what the level brought in, and 12 khinkali banked in the house
        score.khinkaliCounter = 12;
        game.Find<GameplayButtonsManager>().MainMenu();
        game.Step(2);
        ASSERT_EQ(game.runtime.ActiveScene()->Name(), "Menu");
        EXPECT_EQ(game.Find<ScoreMenu>().coins, 1600);
        EXPECT_EQ(game.Find<ScoreMenu>().khinkali, 12);

        game.Find<MenuButtonsManager>().ShopButton();
        auto& shop = game.Find<ShopPanel1>();
        shop.BuyButton();  // the AK-47, first in the catalogue
        akPrice = shop.weapons[0].price;
        shop.SureYes();
        game.Find<MenuButtonsManager>().ShopButtonClose();
        game.Step();
    }
    ProgressionRig game(dir.Path());  // the program started again
    game.runtime.LoadScene("Menu");
    game.Step();
    EXPECT_EQ(game.Find<ScoreMenu>().coins, 1600 - akPrice);
    EXPECT_EQ(game.Find<ScoreMenu>().khinkali, 12);
    game.Find<MenuButtonsManager>().ShopButton();
    EXPECT_TRUE(game.Find<ShopPanel1>().weapons[0].isUnlocked);
    SaveWriter::Shared().WaitIdle();

    auto menu = progression::save::testing::Run(std::string(TW_SAVE_TOOL) + " dump " +
                                                (dir / "DataMenu.dat").string());
    auto gameplay = progression::save::testing::Run(std::string(TW_SAVE_TOOL) + " dump " +
                                                    (dir / "DataGameplay.dat").string());
    ASSERT_EQ(menu.status, 0);
    ASSERT_EQ(gameplay.status, 0);
    auto menuJson = nlohmann::json::parse(menu.output);
    auto gameplayJson = nlohmann::json::parse(gameplay.output);
    const auto& totals = gameplayJson["root"]["members"]["playerScoreData"]["members"];
    EXPECT_EQ(totals["coin"], 1600 - akPrice);
    EXPECT_EQ(totals["khinkali"], 12.0);
    EXPECT_NE(menu.output.find("\"AK-47\""), std::string::npos);
    EXPECT_NE(menuJson.dump().find("\"isUnlocked\":true"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
