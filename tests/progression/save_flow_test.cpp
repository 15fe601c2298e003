// The save component through a run of the game: what reaches the two files, and what comes
// back into the menu and the levels, moment by moment.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "menus/ads_manager.hpp"
#include "player/weapon_catalogue.hpp"
#include "progression/save/save_file.hpp"
#include "progression/save_directory.hpp"
#include "progression/save_writer.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"
#include "tests/support/wallet.hpp"

namespace game::testing {
namespace {

using progression::save::SaveFile;
using progression::save::testing::TempDir;
using testing::ProgressionRig;

// The shipped catalogue's weapon `name`.
const CatalogueWeapon& Shipped(const std::string& name) {
    static const WeaponCatalogue catalogue = WeaponCatalogue::FromAssets(TW_ASSETS_DIR);
    for (const CatalogueWeapon& w : catalogue.weapons) {
        if (w.name == name) return w;
    }
    throw std::runtime_error("no weapon " + name);
}

// The directory and the log capture are members, so they outlive every rig a test makes. Each new
// rig on the same directory stands for another start of the program, which finds the files the
// last one left.
class SaveFlowTest : public ::testing::Test {
  protected:
    std::filesystem::path MenuFile() const { return dir / "DataMenu.dat"; }
    std::filesystem::path GameplayFile() const { return dir / "DataGameplay.dat"; }
    // The files as the save writer's thread has left them once it is done.
    progression::DataToSaveMenu SavedMenu() const {
        // The files are written on another thread. Without this wait the read could meet the
        // previous version, or no file at all.
        SaveWriter::Shared().WaitIdle();
        auto read = SaveFile::ReadMenu(MenuFile());
        // EXPECT does not stop the test, so a failed read is reported with its reason and a
        // default record is handed back in its place.
        EXPECT_TRUE(read.record) << read.error;
        return read.record.value_or(progression::DataToSaveMenu{});
    }
    progression::PlayerScoreData SavedTotals() const {
        SaveWriter::Shared().WaitIdle();
        auto read = SaveFile::ReadGameplay(GameplayFile());
        EXPECT_TRUE(read.record) << read.error;
        return read.record ? read.record->playerScoreData : progression::PlayerScoreData{};
    }
    void WriteTotals(float coin, float khinkali) {
        // The record takes khinkali first and coin second, the reverse of this helper's
        // parameters: WriteTotals(700, 42) writes {42, 700}. The write goes round the writer's
        // thread, so it needs no waiting. A failed ASSERT leaves only this helper, not the calling
        // test.
        ASSERT_TRUE(
            SaveFile::Write(GameplayFile(), progression::DataToSaveGameplay{{khinkali, coin}}));
    }

    TempDir dir;
    engine::LogCapture log;
};

TEST_F(SaveFlowTest, FreshInstallKeepsTheScenesValuesAndTheFirstShopCloseWritesBothFiles) {
    ProgressionRig game(dir.Path());
    game.BuildMenu(120, 3);
    EXPECT_EQ(game.wallet->coins, 120);
    EXPECT_EQ(game.wallet->khinkali, 3);
    EXPECT_EQ(log.Count("Loading"), 1);
    EXPECT_EQ(log.Count("Loaded"), 1);
    EXPECT_FALSE(std::filesystem::exists(MenuFile()));

    game.OpenShop();
    EXPECT_TRUE(game.light->weapons[2].isUnlocked);  // the pistol, bought from the start
    EXPECT_FALSE(game.light->weapons[0].isUnlocked);
    game.CloseShop();
    EXPECT_EQ(SavedMenu().shopGunsData.size(), 4u);
    EXPECT_EQ(SavedMenu().heavyShopGunsData.size(), 2u);
    EXPECT_EQ(SavedTotals().coin, 120);
    EXPECT_EQ(SavedTotals().khinkali, 3);
    EXPECT_EQ(log.Count("Saving"), 1);
    EXPECT_EQ(log.Count("Saved"), 0);  // not before the frame that finds it on disk
    game.Step();
    EXPECT_EQ(log.Count("Saved"), 1);
}

TEST_F(SaveFlowTest, MenuStartShowsTheSavedTotalsAndLeavesTheHiddenShopAlone) {
    WriteTotals(700, 42);
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    EXPECT_EQ(game.wallet->coins, 700);
    EXPECT_EQ(game.wallet->khinkali, 42);
}

TEST_F(SaveFlowTest, LightPurchaseIsSavedWhenTheShopClosesNotBefore) {
    const float price = Shipped("AK-47").price;
    WriteTotals(price, 0);
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        game.light->BuyButton();
        game.light->SureYes();  // the AK-47 at exactly its price
        EXPECT_TRUE(game.light->weapons[0].isUnlocked);
        EXPECT_EQ(game.wallet->coins, 0);
    }  // the program stops with the shop still open
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        EXPECT_FALSE(game.light->weapons[0].isUnlocked);
        EXPECT_EQ(game.wallet->coins, price);
        game.light->BuyButton();
        game.light->SureYes();
        game.CloseShop();
    }
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    game.OpenShop();
    EXPECT_TRUE(game.light->weapons[0].isUnlocked);
    EXPECT_EQ(game.wallet->coins, 0);
}

TEST_F(SaveFlowTest, HeavyPurchaseIsSavedAtOnce) {
    WriteTotals(Shipped("RPG").price + 100, 0);
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        game.heavy->HeavyWeaponBuyButton();
        game.heavy->HeavyWeaponSureYes();
    }
    EXPECT_TRUE(SavedMenu().heavyShopGunsData[0].isUnlocked);
    EXPECT_EQ(SavedTotals().coin, 100);
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    game.OpenShop();
    EXPECT_TRUE(game.heavy->heavyWeapons[0].isUnlocked);
    EXPECT_EQ(game.wallet->coins, 100);
}

TEST_F(SaveFlowTest, UpgradesAreSavedAtCloseAndTheHeavyUpgradePriceIsNot) {
    WriteTotals(5000, 0);
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        game.CloseShop();
    }
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        game.light->weaponCounter = 2;  // the pistol
        game.light->UpgradeButton();
        game.light->UpgradeYes();
        game.heavy->heavyWeapons[0].isUnlocked = true;
        game.heavy->HeavyWeaponsUpgradeButton();
        game.heavy->HeavyWeaponUpgradeYesButton();
        // The catalogue row and the in-memory saved row share one holder.
        EXPECT_EQ(game.saveLoad->dataToSaveMenu.shopGunsData[2].weaponUpgradeHolder->level, 1);
        game.CloseShop();
    }
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    game.OpenShop();
    EXPECT_EQ(LevelOf(game.light->weapons[2]), 1);
    EXPECT_EQ(game.light->weapons[2].upgradePrice, 200 + 300);
    EXPECT_EQ(LevelOf(game.heavy->heavyWeapons[0]), 1);
    const float heavyUpgrade = Shipped("RPG").upgradePrice;
    EXPECT_EQ(game.heavy->heavyWeapons[0].upgradePrice, heavyUpgrade);  // the scene value again
    EXPECT_EQ(game.wallet->coins, 5000 - 200 - heavyUpgrade);
}

// The second run saves without opening the shop. The unlocked AK-47 it writes can only have come
// from the file, since the scene has that weapon locked.
TEST_F(SaveFlowTest, ASaveWithTheShopHiddenKeepsTheSavedWeapons) {
    WriteTotals(1500, 0);
    {
        ProgressionRig game(dir.Path());
        game.BuildMenu();
        game.OpenShop();
        game.light->BuyButton();
        game.light->SureYes();
        game.CloseShop();
    }
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    game.keys.Press(engine::Key::S);  // the S key with the shop closed
    game.Step(2);
    // The log capture spans both runs: one save from the first run's close and one from the key.
    EXPECT_EQ(log.Count("Saved"), 2);
    // ASSERT rather than EXPECT, because the next check indexes a row.
    ASSERT_EQ(SavedMenu().shopGunsData.size(), 4u);
    EXPECT_TRUE(SavedMenu().shopGunsData[0].isUnlocked);
    EXPECT_EQ(SavedMenu().heavyShopGunsData.size(), 2u);
}

// Saved weapons reach a level in two steps: the hero's guns get them as the level starts, the
// inventory only when it is opened.
TEST_F(SaveFlowTest, LevelStartGivesTheHeroTheSavedWeaponsAndTheInventoryGetsThemOnOpening) {
    {
        ProgressionRig game(dir.Path());
        // There is no gameplay file yet, so the 9000 coins given to the scene are what the
        // purchases are paid from.
        game.BuildMenu(9000);
        game.OpenShop();
        game.light->weaponCounter = 1;  // M16A4
        game.light->BuyButton();
        game.light->SureYes();
        game.light->UpgradeButton();
        game.light->UpgradeYes();
        game.heavy->weaponCounter = 1;  // M32
        game.heavy->HeavyWeaponBuyButton();
        game.heavy->HeavyWeaponSureYes();
        game.CloseShop();
    }
    ProgressionRig game(dir.Path());
    // The counts below are for the level alone, so the lines logged by the first run are dropped.
    log.Clear();
    game.BuildLevel();
    EXPECT_TRUE(game.LightGun(1).isUnlocked);
    EXPECT_EQ(game.LightGun(1).level, 1);
    EXPECT_FALSE(game.LightGun(0).isUnlocked);
    EXPECT_TRUE(game.HeavyGun(1).isUnlocked);
    EXPECT_EQ(log.Count("Gave"), 0);  // the inventory is hidden at the start
    EXPECT_FALSE(game.inventoryLight->weapons[1].isUnlocked);

    game.OpenInventory();
    EXPECT_EQ(log.Count("Gave"), 4);
    EXPECT_TRUE(game.inventoryLight->weapons[1].isUnlocked);
    EXPECT_EQ(LevelOf(game.inventoryLight->weapons[1]), 1);
    EXPECT_TRUE(game.inventoryHeavy->Heavyweapons[1].isUnlocked);
    // The value is copied: the inventory keeps its own holders.
    EXPECT_NE(game.inventoryLight->weapons[1].weaponUpgradeHolder,
              game.saveLoad->dataToSaveMenu.shopGunsData[1].weaponUpgradeHolder);
}

TEST_F(SaveFlowTest, AFileThatCannotBeReadIsKeptAsideAndTheOtherStillLoads) {
    WriteTotals(300, 8);
    {
        std::ofstream bad(MenuFile(), std::ios::binary);
        bad << "not a save at all";
    }
    engine::log::SetWarningEcho(false);
    ProgressionRig game(dir.Path());
    engine::Scene& scene = game.runtime.CreateEmptyScene("Menu");
    game.wallet = MakeWallet(scene);
    game.saveLoad = scene.CreateObject("Save")->AddComponent<SaveLoad>();
    engine::SceneObject* lost = scene.CreateObject("Lost");
    engine::SceneObject* english = scene.CreateObject("Text", lost);
    english->SetTag("English");
    engine::SceneObject* georgian = scene.CreateObject("TextGe", lost);
    georgian->SetTag("Georgian");
    lost->SetActive(false);
    game.saveLoad->lostNotice = lost;
    game.runtime.Settings().SetInt("Language", 0);  // Georgian chosen before
    game.Step();
    engine::log::SetWarningEcho(true);
    EXPECT_EQ(log.Count("Loaded"), 1);
    EXPECT_EQ(game.wallet->coins, 300);  // the good gameplay file is returned
    EXPECT_EQ(game.wallet->khinkali, 8);
    EXPECT_TRUE(log.HasPrefix("Saved progress: DataMenu.dat cannot be read (DataMenu.dat: "));
    EXPECT_TRUE(lost->ActiveSelf());      // no backup to restore it from
    EXPECT_TRUE(georgian->ActiveSelf());  // in the chosen language alone
    EXPECT_FALSE(english->ActiveSelf());
    std::ifstream aside(dir / "DataMenu.dat.unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not a save at all");
    EXPECT_FALSE(std::filesystem::exists(MenuFile()));

    game.saveLoad->SaveDataMenu();  // a new save: the player is told no more
    game.Step();
    EXPECT_FALSE(lost->ActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(dir / "DataMenu.dat.unreadable"));
}

TEST_F(SaveFlowTest, AMenuFileWithNoLightRowsRestoresNothing) {
    // The file is valid and one of its heavy weapons is unlocked, but it has no light rows. That
    // is enough for the heavy rows to be passed over too, both in the shop and in the level.
    progression::DataToSaveMenu menu;
    menu.heavyShopGunsData.resize(2);
    menu.heavyShopGunsData[0].isUnlocked = true;
    ASSERT_TRUE(SaveFile::Write(MenuFile(), menu));
    WriteTotals(10, 0);
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    game.OpenShop();
    EXPECT_FALSE(game.heavy->heavyWeapons[0].isUnlocked);
    EXPECT_EQ(game.wallet->coins, 10);  // the wallet is still returned
    game.BuildLevel();
    EXPECT_FALSE(game.HeavyGun(0).isUnlocked);
}

TEST_F(SaveFlowTest, ADataDirectoryThatCannotBeWrittenWarnsShowsTheNoticeAndKeepsTheGoodFiles) {
    WriteTotals(50, 0);
    // The menu file's place is taken by a directory: no menu save can go there.
    std::filesystem::create_directory(dir / "DataMenu.dat");
    engine::log::SetWarningEcho(false);
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    engine::SceneObject* notice = game.runtime.ActiveScene()->CreateObject("Notice");
    notice->SetActive(false);
    game.saveLoad->noSaveNotice = notice;
    game.wallet->coins = 20;
    game.saveLoad->SaveDataMenu();
    SaveWriter::Shared().WaitIdle();
    game.Step();  // the failure is reported on the main thread
    engine::log::SetWarningEcho(true);
    EXPECT_TRUE(log.HasPrefix("Progress could not be saved: "));
    EXPECT_EQ(log.Count("Saved"), 0);  // a save that failed is never called saved
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_EQ(SavedTotals().coin, 50);  // the two files are one save: neither is replaced
}

TEST_F(SaveFlowTest, EveryGameplaySaveOfAVisitPaysOnlyWhatCameInSinceTheLastOne) {
    WriteTotals(100, 10);
    {
        ProgressionRig game(dir.Path());
        game.BuildLevel();
        // The wallet starts at 100 coins and 10 khinkali. The first save pays 40 and 3, making 140
        // and 13, and the second finds nothing new and must leave them so.
        game.score->coin = 40;
        game.score->khinkali = 5;  // carried, not banked: never paid
        game.score->khinkaliCounter = 3;
        game.saveLoad->SaveDataGameplay();  // the revive button
        game.saveLoad->SaveDataGameplay();  // then the main-menu button
        EXPECT_EQ(SavedTotals().coin, 140);
        EXPECT_EQ(SavedTotals().khinkali, 13);
        // Doubling brings the visit to 80 coins and 6 banked khinkali. Of these 40 and 3 are
        // already paid, so the next save adds the other 40 and 3 and gives 180 and 16.
        game.score->DoubleUp();  // a video on the die panel, then the main menu once more
        game.saveLoad->SaveDataGameplay();
        EXPECT_EQ(SavedTotals().coin, 180);
        EXPECT_EQ(SavedTotals().khinkali, 16);
        EXPECT_FALSE(std::filesystem::exists(MenuFile()));  // a level writes the wallet only
    }
    // What was already paid must not carry over to the new level: its 2 coins are paid in full,
    // 180 + 2 = 182.
    ProgressionRig game(dir.Path());  // a restart reloads the level: it counts anew
    game.BuildLevel();
    game.score->coin = 2;
    game.keys.Press(engine::Key::S);
    game.Step(2);
    EXPECT_EQ(SavedTotals().coin, 182);
    game.BuildMenu();
    EXPECT_EQ(game.wallet->coins, 182);
    EXPECT_EQ(game.wallet->khinkali, 16);
}

TEST_F(SaveFlowTest, ARewardedVideoInTheMenuAddsExactly500AndSavesThemAtOnce) {
    WriteTotals(20, 0);
    ProgressionRig game(dir.Path());
    game.BuildMenu();
    auto* ads = game.runtime.ActiveScene()->CreateObject("Ads")->AddComponent<AdsManager>();
    // The amount in the reward is 7 to show that it is ignored: 20 + 500 = 520.
    ads->HandleRewardBaseVideoRewarded({.amount = 7, .type = "coins"});
    EXPECT_EQ(game.wallet->coins, 520);
    EXPECT_EQ(SavedTotals().coin, 520);
    // Had the reward not been saved, this reload would put the wallet back to 20.
    game.OpenShop();  // which reloads the wallet from the files
    EXPECT_EQ(game.wallet->coins, 520);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(SaveDirectory, SaysWhyProgressWillNotBeKept) {
    progression::save::testing::TempDir dir;
    // An empty text means that the directory can be used.
    EXPECT_EQ(SaveDirectoryProblem(dir.Path()), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // the check leaves nothing behind
    EXPECT_EQ(SaveDirectoryProblem({}),
              "Progress will not be kept: there is no data directory to save in");
    // The temporary stream closes at the end of the statement, so the file exists when it is
    // offered as a directory.
    std::ofstream(dir / "file") << "x";
    EXPECT_TRUE(SaveDirectoryProblem(dir / "file")
                    .starts_with("Progress will not be kept: cannot write in "));
}

}  // namespace
}  // namespace game::testing
