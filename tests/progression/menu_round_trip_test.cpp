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

template <class T>
T& Find(ProgressionRig& game) {
    T* found = game.runtime.ActiveScene()->FindComponent<T>();
    EXPECT_NE(found, nullptr);
    return *found;
}

TEST(MenuRoundTrip, EarningsAndAPurchaseOutliveTheProgram) {
    TempDir dir;
    float akPrice = 0;
    {
        ProgressionRig game(dir.Path());
        game.runtime.LoadScene("Menu");
        game.Step();
        Find<LanguageManager>(game).SelectLanguage(1);  // English, on the first-run panel
        game.Step(2);
        EXPECT_EQ(game.runtime.Settings().GetInt("LanguageSelected"), 1);

        game.runtime.Settings().SetInt("tutCount", 0);  // no tutorial stopping the level
        Find<MenuButtonsManager>(game).PlayButton();
        Find<LevelSelection>(game).SelectLevel(1);
        game.Step(2);
        ASSERT_EQ(game.runtime.ActiveScene()->Name(), "Level01");
        auto& score = Find<PlayerScore>(game);
        score.coin = 1600;  // what the level brought in, and 12 khinkali banked in the house
        score.khinkaliCounter = 12;
        Find<GameplayButtonsManager>(game).MainMenu();
        game.Step(2);
        ASSERT_EQ(game.runtime.ActiveScene()->Name(), "Menu");
        EXPECT_EQ(Find<ScoreMenu>(game).coins, 1600);
        EXPECT_EQ(Find<ScoreMenu>(game).khinkali, 12);

        Find<MenuButtonsManager>(game).ShopButton();
        auto& shop = Find<ShopPanel1>(game);
        shop.BuyButton();  // the AK-47, first in the catalogue
        akPrice = shop.weapons[0].price;
        shop.SureYes();
        Find<MenuButtonsManager>(game).ShopButtonClose();
        game.Step();
    }
    ProgressionRig game(dir.Path());  // the program started again
    game.runtime.LoadScene("Menu");
    game.Step();
    EXPECT_EQ(Find<ScoreMenu>(game).coins, 1600 - akPrice);
    EXPECT_EQ(Find<ScoreMenu>(game).khinkali, 12);
    Find<MenuButtonsManager>(game).ShopButton();
    EXPECT_TRUE(Find<ShopPanel1>(game).weapons[0].isUnlocked);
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
