// The inventory browsers: the hero holds exactly the one weapon chosen, and only if bought.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "progression/heavy_weapon_inventory_rules.hpp"
#include "progression/weapon_inventory_rules.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

// Drives the inventory browsers by setting weaponCounter to a row and pressing select, then reads
// the result from the manager's holding flags. The flags are summed as 0 or 1, so a count of 1
// means exactly one weapon is held and 0 means an empty hand. Two kinds of browser are covered:
// one closes the inventory on a choice and opens a panel on refusal, the other only logs a refusal
// and stays open. Each test starts with the AK held and the first kind's rows unlocked.
int HeldCount(const WeaponManager& m) {
    return m.holdingAK + m.holdingM4 + m.holdingShotgun + m.holdingPistol + m.holdingRPG +
           m.holdingM32;
}

class InventoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.BuildLevel();
        game.OpenInventory();
        for (auto& row : lightRows()) row.isUnlocked = true;
        for (auto& row : heavyRows()) row.isUnlocked = true;
        // With the AK already held, a test can tell a refused choice, which leaves it up, from a
        // choice that clears the other flags.
        game.manager->holdingAK = true;
    }
    // Returned by reference, so unlocking or renaming a row changes what the browser itself reads.
    std::vector<progression::ShopGuns>& lightRows() { return game.inventoryLight->weapons; }
    std::vector<progression::HeavyShopGuns>& heavyRows() {
        return game.inventoryHeavy->Heavyweapons;
    }

    TempDir dir;
    // Declared after the directory because it is built from its path, and destroyed before it for
    // the same reason.
    ProgressionRig game{dir.Path()};
    engine::LogCapture log;
};

TEST_F(InventoryTest, EverySelectionLeavesExactlyOneWeaponHeld) {
    struct Case {
        bool heavy;
        int row;
        bool WeaponManager::*flag;
    };
    // Light and heavy choices are mixed so that a browser must also clear flags raised by the
    // other one: M32 from the heavy list is followed by M4 from the light list, and RPG by
    // Shotgun.
    const Case cases[] = {
        {false, 0, &WeaponManager::holdingAK}, {true, 1, &WeaponManager::holdingM32},
        {false, 1, &WeaponManager::holdingM4}, {false, 2, &WeaponManager::holdingPistol},
        {true, 0, &WeaponManager::holdingRPG}, {false, 3, &WeaponManager::holdingShotgun}};
    for (const Case& c : cases) {
        game.inventory->SetActive(true);
        if (c.heavy) {
            game.inventoryHeavy->weaponCounter = c.row;
            game.inventoryHeavy->SelectButtonWeapon();
        } else {
            game.inventoryLight->weaponCounter = c.row;
            game.inventoryLight->SelectButtonWeapon();
        }
        EXPECT_TRUE(game.manager->*c.flag) << c.row;
        EXPECT_EQ(HeldCount(*game.manager), 1) << c.row;
        EXPECT_FALSE(game.inventory->ActiveSelf());  // a choice closes the inventory
    }
    // Equipped marks are kept separately by each browser. The RPG row stays marked after the
    // shotgun is chosen, so the mark does not tell what is in the hand; the holding flags do.
    EXPECT_TRUE(heavyRows()[0].isEquipped);  // left as it was by the light choices
    EXPECT_TRUE(lightRows()[3].isEquipped);
    // Within one list the mark moves: row 2, the pistol, loses it when row 3 is chosen.
    EXPECT_FALSE(lightRows()[2].isEquipped);
}

TEST_F(InventoryTest, AWeaponNotBoughtChangesNothingAndSaysSo) {
    // Row 1 is the M4. Locking it undoes the unlocking done in SetUp.
    lightRows()[1].isUnlocked = false;
    game.inventoryLight->weaponCounter = 1;
    game.inventoryLight->SelectButtonWeapon();
    EXPECT_TRUE(game.manager->holdingAK);
    EXPECT_EQ(HeldCount(*game.manager), 1);
    EXPECT_TRUE(game.inventoryLight->iyidePanel->ActiveSelf());
    EXPECT_TRUE(game.inventory->ActiveSelf());
    EXPECT_EQ(log.Count("wadi iyide dzma"), 1);
    // The level line is refreshed by a step, not by the selection itself, so its text is checked
    // only afterwards.
    game.Step();
    EXPECT_EQ(game.inventoryLight->levelText->text, "LEVEL :");
    EXPECT_FALSE(game.inventoryLight->levelPanel->ActiveSelf());
}

// Both languages' labels of the level line follow the selected row: a Georgian player reads
// the level in Georgian, not an English line left from the data.
TEST_F(InventoryTest, TheLevelLineFollowsTheRowInBothLanguages) {
    struct Case {
        int row;
        bool bought;
        int level;
        const char* english;
        const char* georgian;
    };
    // The row that is not bought sits between two bought ones. Its level 2 must not appear, and
    // the number has to come back for the next row, which rules out text left over from an earlier
    // case.
    const Case cases[] = {{2, true, 3, "LEVEL : 3", "done : 3"},
                          {1, false, 2, "LEVEL :", "done :"},
                          {0, true, 1, "LEVEL : 1", "done : 1"}};
    for (const Case& c : cases) {
        lightRows()[static_cast<std::size_t>(c.row)].isUnlocked = c.bought;
        RaiseLevel(lightRows()[static_cast<std::size_t>(c.row)]);
        // Written after RaiseLevel, so the level shown is the one in the case whatever that call
        // left there.
        lightRows()[static_cast<std::size_t>(c.row)].weaponUpgradeHolder->level = c.level;
        game.inventoryLight->weaponCounter = c.row;
        game.Step();
        ASSERT_TRUE(game.inventoryLight->levelTextGe);
        EXPECT_EQ(game.inventoryLight->levelText->text, c.english) << c.row;
        EXPECT_EQ(game.inventoryLight->levelTextGe->text, c.georgian) << c.row;
    }
}

TEST_F(InventoryTest, ANameThatIsNotExactlyAWeaponsClearsEveryFlag) {
    // The four names differ by case, by a leading space, by belonging to the heavy list and by
    // matching no weapon. The comparison is therefore exact and limited to the browser's own kind.
    for (const char* name : {"ak-47", " AK-47", "RPG", "Sniper"}) {
        // Raised again on each pass, since otherwise a count of 0 could be left over from the
        // previous name.
        game.manager->holdingAK = true;
        game.inventory->SetActive(true);
        lightRows()[0].name = name;
        game.inventoryLight->weaponCounter = 0;
        game.inventoryLight->SelectButtonWeapon();
        EXPECT_EQ(HeldCount(*game.manager), 0) << name;
    }
}

TEST_F(InventoryTest, TheRulesBrowsersOnlyLogAWeaponNotBoughtAndStayOpen) {
    auto* rules = game.inventory->GetComponentInChildren<WeaponInventoryRules>(true);
    auto* heavyRules = game.inventory->GetComponentInChildren<HeavyWeaponInventoryRules>(true);
    ASSERT_TRUE(rules && heavyRules);
    rules->weapons[0].isUnlocked = false;
    rules->SelectButtonWeapon();
    EXPECT_TRUE(game.manager->holdingAK);
    EXPECT_EQ(log.Count("Reklama"), 1);

    // These browsers have rows of their own, which SetUp does not unlock.
    heavyRules->Heavyweapons[1].isUnlocked = true;
    heavyRules->weaponCounter = 1;
    heavyRules->SelectButton();
    EXPECT_TRUE(game.manager->holdingM32);
    // The AK held since SetUp must have been put down, so this browser also clears the light
    // flags.
    EXPECT_EQ(HeldCount(*game.manager), 1);
    EXPECT_TRUE(game.inventory->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
