// The shop browsers on the real shop panel: browsing, buying, upgrading, the caps, the badge
// and the buy question in both languages.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "progression/heavy_weapon_shop_rules.hpp"
#include "progression/weapon_shop_rules.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"
#include "ui/language_manager.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

// Drives the light and heavy shop panels of the built menu through their button handlers, then
// reads back rows, wallet, labels and panels. Paying takes two calls: the buy or upgrade button
// opens a question, and the matching yes checks again and pays, so some tests change the coins or
// the selection between the two. SetUp leaves the shop open with an empty wallet, and a test that
// pays sets its own coins first. Level captions, badges and upgrade controls are read after
// game.Step(), while a button's own effects are read at once.
class ShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.BuildMenu();
        game.OpenShop();
        // Zeroed last, so that no coins left by building the menu can pay for anything in a test.
        wallet().coins = 0;
    }
    ScoreMenu& wallet() { return *game.wallet; }
    ShopPanel1& light() { return *game.light; }
    ShopPanel2& heavy() { return *game.heavy; }

    // Declared before the rig, which takes its path. Members are destroyed in reverse order, so
    // the folder outlives the game using it.
    TempDir dir;
    ProgressionRig game{dir.Path()};
    engine::LogCapture log;
};

TEST_F(ShopTest, BrowsingStopsAtBothEndsAndShowsThePictureAgain) {
    // More presses than rows in both directions: six to the right from row 0 must stop at row 3,
    // without wrapping round.
    for (int i = 0; i < 3; ++i) light().WeaponLeft();
    EXPECT_EQ(light().weaponCounter, 0);
    EXPECT_EQ(light().image->sprite, "weapon_ak47");
    for (int i = 0; i < 6; ++i) light().WeaponRight();
    EXPECT_EQ(light().weaponCounter, 3);
    EXPECT_EQ(light().image->sprite, "weapon_shotgun");
    for (int i = 0; i < 3; ++i) heavy().HeavyWeaponRight();
    EXPECT_EQ(heavy().weaponCounter, 1);
    EXPECT_EQ(heavy().image->sprite, "weapon_m32");
}

TEST_F(ShopTest, ExactPriceBuysAndLeavesNothing) {
    // Coins equal to the price are enough; one coin less is the next test's case.
    wallet().coins = light().weapons[0].price;
    light().BuyButton();
    EXPECT_TRUE(light().areYouSure->ActiveSelf());
    EXPECT_EQ(light().areYouSureText->text, "Do you want to buy             AK-47?");
    light().SureYes();
    EXPECT_TRUE(light().weapons[0].isUnlocked);
    EXPECT_EQ(wallet().coins, 0);
    EXPECT_FALSE(light().areYouSure->ActiveSelf());
    EXPECT_EQ(log.Count("ItemBought"), 1);
}

TEST_F(ShopTest, ShortOfCoinsOffersTheVideoForAPurchaseAndOnlyLogsForAnUpgrade) {
    wallet().coins = light().weapons[0].price - 1;
    light().BuyButton();
    EXPECT_FALSE(light().areYouSure->ActiveSelf());
    EXPECT_TRUE(light().watchAdPanel->ActiveSelf());
    // Hidden by hand, so that the check after the upgrade can tell that this second refusal did
    // not open it.
    light().watchAdPanel->SetActive(false);
    light().weaponCounter = 2;  // the pistol, bought: its upgrade costs 200
    wallet().coins = 199;
    light().UpgradeButton();
    EXPECT_FALSE(light().areYouSureUpgrade->ActiveSelf());
    EXPECT_FALSE(light().watchAdPanel->ActiveSelf());
    // One line for each refusal: the purchase, then the upgrade.
    EXPECT_EQ(log.Count("Reklama"), 2);
}

// Yes checks again: the wallet or the selection may have changed since the question.
TEST_F(ShopTest, YesChecksTheRowAndTheCoinsAgain) {
    wallet().coins = 1500;
    // The question is opened on row 0, but yes acts on the row selected when it is pressed, here
    // row 2. That row is already bought, so no coins go and row 0 stays locked.
    light().BuyButton();
    light().WeaponRight();
    light().WeaponRight();  // now the pistol, already bought, is selected
    light().SureYes();
    EXPECT_EQ(wallet().coins, 1500);
    EXPECT_FALSE(light().weapons[0].isUnlocked);
    EXPECT_TRUE(light().watchAdPanel->ActiveSelf());
    EXPECT_FALSE(light().areYouSure->ActiveSelf());

    light().WeaponLeft();
    light().WeaponLeft();
    light().BuyButton();
    wallet().coins = 100;  // spent meanwhile
    light().SureYes();
    EXPECT_FALSE(light().weapons[0].isUnlocked);
    EXPECT_EQ(wallet().coins, 100);

    // The same check for an upgrade: 200 coins cover the question, but the 150 left at the yes do
    // not, so level and coins stay and the question still closes.
    light().weaponCounter = 2;
    wallet().coins = 200;
    light().UpgradeButton();
    wallet().coins = 150;
    light().UpgradeYes();
    EXPECT_EQ(LevelOf(light().weapons[2]), 0);
    EXPECT_EQ(wallet().coins, 150);
    EXPECT_FALSE(light().areYouSureUpgrade->ActiveSelf());

    heavy().heavyWeapons[0].isUnlocked = true;
    wallet().coins = 4000;
    heavy().HeavyWeaponSureYes();  // a bought row is never paid twice
    EXPECT_EQ(wallet().coins, 4000);
}

// The loop writes levels straight into the holders to test what is shown on each side of the cap;
// the rest makes one real upgrade, from 3 to 4, through the buttons.
TEST_F(ShopTest, UpgradeRaisesTheLevelAndThePriceUntilTheCap) {
    struct Case {
        const char* browser;
        int level;
        bool controlsShown;
    };
    // The light cap is fixed at level 4; the heavy panel's follows its two rows.
    const Case cases[] = {
        {"light", 3, true}, {"light", 4, false}, {"heavy", 2, true}, {"heavy", 3, false}};
    for (const Case& c : cases) {
        bool isLight = std::string(c.browser) == "light";
        if (isLight) {
            light().weaponCounter = 2;
            light().weapons[2].weaponUpgradeHolder->level = c.level;
        } else {
            // Marked as bought, so that the level alone decides whether the upgrade controls show.
            heavy().heavyWeapons[0].isUnlocked = true;
            heavy().heavyWeapons[0].HeavyweaponUpgradeHolder->level = c.level;
        }
        game.Step();
        auto& upgradePanel = isLight ? light().upgradePanel : heavy().upgradePanel;
        auto& pricePanel = isLight ? light().priceTextPanel : heavy().priceTextPanel;
        EXPECT_EQ(upgradePanel->ActiveSelf(), c.controlsShown) << c.browser << " " << c.level;
        // The price panel is checked only at the cap, because below it the answer can depend on
        // what was shown before, as the next test proves.
        if (!c.controlsShown) {
            EXPECT_FALSE(pricePanel->ActiveSelf()) << c.browser;
        }
    }

    // The loop left the pistol at the cap, so it goes back one level to make a last upgrade
    // possible.
    light().weapons[2].weaponUpgradeHolder->level = 3;
    wallet().coins = 1000;
    // Read before the upgrade, which raises it by 300. From a price of 200, 1000 coins become 800
    // and the next price is 500.
    float price = light().weapons[2].upgradePrice;
    light().UpgradeButton();
    light().UpgradeYes();
    EXPECT_EQ(LevelOf(light().weapons[2]), 4);
    EXPECT_EQ(wallet().coins, 1000 - price);
    EXPECT_EQ(light().weapons[2].upgradePrice, price + 300);
    game.Step();
    EXPECT_EQ(light().levelText->text, "LEVEL : 4");
    EXPECT_EQ(light().priceText->text, std::to_string(static_cast<int>(price + 300)));
}

TEST_F(ShopTest, ThePricePanelStaysHiddenPastTheCapUntilAWeaponNotBoughtIsShown) {
    light().weapons[2].weaponUpgradeHolder->level = 4;
    light().weapons[3].isUnlocked = true;  // the shotgun, bought, below the cap
    light().weaponCounter = 2;
    game.Step();
    EXPECT_FALSE(light().priceTextPanel->ActiveSelf());
    // The shotgun is below the cap, so its upgrade controls return, yet the price panel stays as
    // the pistol left it.
    light().WeaponRight();
    game.Step();
    EXPECT_FALSE(light().priceTextPanel->ActiveSelf());
    EXPECT_TRUE(light().upgradePanel->ActiveSelf());
    // The AK-47 is not bought: its price comes back, its level caption has no number and its
    // picture is blacked out.
    light().weaponCounter = 0;
    game.Step();
    EXPECT_TRUE(light().priceTextPanel->ActiveSelf());
    EXPECT_EQ(light().levelText->text, "LEVEL :");
    EXPECT_EQ(light().image->color, kBlack);
}

TEST(LevelBadge, ColoursByLevel) {
    struct Case {
        int level;
        std::optional<engine::Color> color;
    };
    auto rgb = [](float r, float g, float b) {
        return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1};
    };
    // Levels 0 to 4 each have a colour; the numbers just outside, 5 and -1, must give none rather
    // than the nearest one.
    const Case cases[] = {{0, kWhite},           {1, rgb(114, 238, 113)},
                          {2, rgb(0, 180, 255)}, {3, rgb(227, 61, 231)},
                          {4, rgb(255, 137, 0)}, {5, std::nullopt},
                          {-1, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LevelBadgeColor(c.level), c.color) << c.level;
}

TEST_F(ShopTest, TheBuyQuestionInEachLanguage) {
    // Enough for either question to open. No yes is pressed, so nothing is spent.
    wallet().coins = 10000;
    auto& question = *light().areYouSureText;
    // Values that the English text would not choose, so that a label left alone can be told from
    // one that was set. The heavy panel does set its own.
    question.font = engine::FontFace::Georgian;
    question.fontSize = 22;
    light().BuyButton();  // English keeps whatever the label has
    EXPECT_EQ(question.font, engine::FontFace::Georgian);
    EXPECT_EQ(question.fontSize, 22);
    heavy().HeavyWeaponBuyButton();
    EXPECT_EQ(heavy().areYouSureText->font, engine::FontFace::English);
    EXPECT_EQ(heavy().areYouSureText->fontSize, 40);
    EXPECT_EQ(heavy().areYouSureText->text, "Do you want to buy             RPG?");

    // The scene's language manager decides when there is one.
    auto* manager =
        game.runtime.ActiveScene()->CreateObject("Language")->AddComponent<LanguageManager>();
    game.Step();
    // Set after a step, so that nothing the new component does in its first frame can overwrite
    // it. The shop is then hidden and shown, so the panels open with this manager present.
    manager->language = 2;
    game.shop->SetActive(false);
    game.shop->SetActive(true);
    light().BuyButton();
    EXPECT_EQ(question.text, "mogwons Seni saqcieli ?           ");
    manager->Object().SetActive(false);
    game.shop->SetActive(false);
    game.shop->SetActive(true);

    // With the manager inactive the saved setting decides, and both 0 and 2 give the Georgian
    // question.
    for (int georgian : {0, 2}) {
        game.runtime.Settings().SetInt("Language", georgian);
        light().BuyButton();
        heavy().HeavyWeaponBuyButton();
        for (auto* label : {light().areYouSureText.Get(), heavy().areYouSureText.Get()}) {
            EXPECT_EQ(label->font, engine::FontFace::Georgian);
            EXPECT_EQ(label->fontSize, 35);
            EXPECT_EQ(label->text, "mogwons Seni saqcieli ?           ");
        }
    }
}

TEST_F(ShopTest, TheRulesBrowsersSaveEveryPurchaseAtOnceAndDrawTheHeavyRowLast) {
    engine::Scene& scene = *game.runtime.ActiveScene();
    engine::SceneObject* host = scene.CreateObject("RulesUnderTest");
    auto* rules = host->AddComponent<WeaponShopRules>();
    auto* heavyRules = host->AddComponent<HeavyWeaponShopRules>();
    // The lists are copied but the rows' upgrade holders are shared pointers: a level set through
    // one list shows in the other, while isUnlocked belongs to each copy.
    rules->weapons = light().weapons;
    rules->heavyWeapons = heavy().heavyWeapons;
    heavyRules->HeavyWeapons = heavy().heavyWeapons;
    engine::SceneObject* badge = scene.CreateObject("Badge", host);
    badge->AddComponent<engine::UiImage>();
    rules->levelPanel = badge;
    rules->levelText = scene.CreateObject("Level", host)->AddComponent<engine::TextLabel>();
    game.Step();

    rules->heavyWeapons[1].isUnlocked = true;
    rules->heavyWeapons[1].HeavyweaponUpgradeHolder->level = 3;
    // Both selected rows draw to the same panel, and their levels differ, 3 and 0, so caption and
    // colour tell which row drew each.
    rules->heavyWeaponCounter = 1;
    rules->weaponCounter = 2;  // the pistol at level 0
    game.Step();
    EXPECT_EQ(rules->levelText->text, "LEVEL : 3");                    // the heavy row's caption
    EXPECT_EQ(badge->GetComponent<engine::UiImage>()->color, kWhite);  // the light row's colour

    const float rpg = heavy().heavyWeapons[0].price, m32 = heavy().heavyWeapons[1].price;
    // One coin short of both. At 4000 and 5000 that is 8999: the RPG leaves 4999, too little for
    // the M32.
    wallet().coins = rpg + m32 - 1;
    log.Clear();
    rules->heavyWeaponCounter = 0;
    rules->HeavyWeaponBuyButton();
    rules->HeavyWeaponSureYes();
    // This list was copied before the M32 was unlocked in the other one, so here it is still for
    // sale and only the coins stand in the way.
    heavyRules->weaponCounter = 1;
    heavyRules->BuyButton();
    heavyRules->SureYes();
    // The second purchase costs more than is left: its button refuses, and so does its yes.
    game.Step();  // "Saved" comes once the save is on disk, by the next frame
    EXPECT_EQ(log.Count("Saved"), 1);
    EXPECT_EQ(log.Count("Reklama"), 2);
    EXPECT_EQ(wallet().coins, m32 - 1);
}

}  // namespace
}  // namespace game::testing
