// The menu pilot from hand-made views of the menu: the language question, a locked level,
// and the shop's buy, video offer and confirmation.
#include "app/autoplay/menu_pilot.hpp"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

constexpr const char* kLight = "Canvas/ShopPanel/Light/";

constexpr float kSavings = 2000;  // the dearest weapon of these cases

struct Menu {
    MenuPilot pilot{kSavings};
    WorldView view;
    int nextLevel = 1;
    Menu() { view.scene = "Menu"; }
    /// The taps of the next decision, half a second on.
    std::string Step() {
        view.time += 0.5;
        Controls out = pilot.Decide(view, nextLevel);
        std::string taps;
        for (const std::string& t : out.taps) taps += (taps.empty() ? "" : " ") + t;
        return taps;
    }
    /// The shop open on a light weapon with this price, the wallet holding `coins`.
    void Shop(float coins, float price, bool bought) {
        view.panels = {"ShopPanel"};
        view.buttons = {std::string(kLight) + "Left", std::string(kLight) + "Right",
                        "Canvas/ShopPanel/Heavy/Left", "Canvas/ShopPanel/Heavy/Right",
                        "Canvas/ShopPanel/CloseButton"};
        view.buttons.insert(std::string(kLight) +
                            (bought ? "UpgradePanel/UpgradeButton" : "BuyPanel/BuyButton"));
        view.labels = {{"Canvas/MenuWallet/CoinText", std::to_string(static_cast<int>(coins))},
                       {std::string(kLight) + "PricePanel/PriceText",
                        std::to_string(static_cast<int>(price))}};
    }
    /// Taps until one that is not a browse to the left (the walk to the first weapon).
    std::string AfterBrowsingLeft() {
        std::string tap;
        while ((tap = Step()) == std::string(kLight) + "Left") {
        }
        return tap;
    }
};

TEST(MenuPilot, ChoosesEnglishFirst) {
    Menu m;
    m.view.panels = {"LanguageSelectPanel", "MainScreen"};
    m.view.buttons = {"Canvas/LanguageSelectPanel/Box/EnglishButton",
                      "Canvas/LanguageSelectPanel/Box/GeorgianButton",
                      "Canvas/MainScreen/PlayButton"};
    EXPECT_EQ(m.Step(), "Canvas/LanguageSelectPanel/Box/EnglishButton");
}

// The shop once a visit, then play; a locked level sends the bot to the one before it.
TEST(MenuPilot, VisitsTheShopThenPlaysTheLevelBeforeALockedOne) {
    Menu m;
    m.nextLevel = 3;
    m.view.panels = {"MainScreen"};
    m.view.buttons = {"Canvas/MainScreen/ShopButton", "Canvas/MainScreen/PlayButton"};
    EXPECT_EQ(m.Step(), "Canvas/MainScreen/ShopButton");
    m.Shop(0, 1500, false);
    m.Step();
    m.view.panels = {"MainScreen"};
    m.view.buttons = {"Canvas/MainScreen/ShopButton", "Canvas/MainScreen/PlayButton"};
    EXPECT_EQ(m.Step(), "Canvas/MainScreen/PlayButton");
    m.view.panels = {"LevelSelectPanel"};
    m.view.buttons = {"Canvas/LevelSelectPanel/Level3/PlayButton",
                      "Canvas/LevelSelectPanel/Level2/PlayButton"};
    EXPECT_EQ(m.Step(), "Canvas/LevelSelectPanel/Level3/PlayButton");
    m.view.buttons.insert("Canvas/LevelSelectPanel/MorePanel/Box/OkButton");
    EXPECT_EQ(m.Step(), "Canvas/LevelSelectPanel/MorePanel/Box/OkButton");
    EXPECT_EQ(m.nextLevel, 2);
}

struct ShopCase {
    const char* name;
    float coins;
    float price;
    bool bought;
    const char* tap;  ///< after the browse to the first weapon
};

class MenuPilotShop : public ::testing::TestWithParam<ShopCase> {};

TEST_P(MenuPilotShop, SpendsCoins) {
    const ShopCase& c = GetParam();
    Menu m;
    m.Shop(c.coins, c.price, c.bought);
    EXPECT_EQ(m.AfterBrowsingLeft(), c.tap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPilotShop,
    ::testing::Values(ShopCase{"BuysWhatItCanAfford", 1600, 1500, false,
                               "Canvas/ShopPanel/Light/BuyPanel/BuyButton"},
                      ShopCase{"AsksForTheVideoOfferWhenShort", 100, 1500, false,
                               "Canvas/ShopPanel/Light/BuyPanel/BuyButton"},
                      ShopCase{"UpgradesFromWhatIsLeftOver", 2300, 200, true,
                               "Canvas/ShopPanel/Light/UpgradePanel/UpgradeButton"},
                      ShopCase{"KeepsTheCoinsForTheDearestWeapon", 2100, 200, true,
                               "Canvas/ShopPanel/Light/Right"}),
    [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

// Two videos a visit from the offer, then the offer is turned down; the confirmation is yes.
TEST(MenuPilot, WatchesTwoVideosAVisitAndConfirmsTheBuy) {
    Menu m;
    m.Shop(0, 1500, false);
    const std::string watch = "Canvas/ShopPanel/WatchAdPanel/Box/WatchButton";
    const std::string close = "Canvas/ShopPanel/WatchAdPanel/Box/CloseButton";
    for (int video = 0; video < 3; ++video) {
        m.view.buttons.insert(watch);
        m.view.buttons.insert(close);
        EXPECT_EQ(m.Step(), video < 2 ? watch : close) << video;
        m.view.buttons.erase(watch);
        m.view.buttons.erase(close);
        m.view.adCountdown = "thank you for watching";
        m.view.buttons.insert("AdOverlay/AdScreen/AdCloseButton");
        m.Step();
        m.view.adCountdown.clear();
        m.view.buttons.erase("AdOverlay/AdScreen/AdCloseButton");
        m.view.time += 3;  // the next video loads
    }
    m.view.buttons.insert("Canvas/ShopPanel/BuyConfirm/Box/Yes");
    EXPECT_EQ(m.Step(), "Canvas/ShopPanel/BuyConfirm/Box/Yes");
}

}  // namespace
}  // namespace app
