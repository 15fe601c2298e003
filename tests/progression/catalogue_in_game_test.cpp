// The weapons' names and pictures come from the catalogue alone: a copy of the game's data
// whose catalogue renames two weapons and repaints one shows the new names in the hand, the
// shop and the inventory and the new picture in the hand and on the ground, and the changed
// weapons still work as themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/describe.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;

// The game's data in `dir`, with the catalogue's weapon `id` given `field` = `value`.
class ChangedCatalogue {
  public:
    // Works on a full copy of the assets, so the edits never reach the real data. The parsed
    // catalogue stays in memory, which lets several Set calls add up instead of each starting from
    // the file again.
    ChangedCatalogue() {
        std::filesystem::copy(TW_ASSETS_DIR, assets.Path(),
                              std::filesystem::copy_options::recursive);
        std::ifstream in(assets / "weapons.json");
        catalogue_ = engine::Json::parse(in);
    }
    // Matches on the id, not the shown name, so a weapon can be renamed and still be found by a
    // later call. An unknown id changes nothing and the file is simply rewritten; a field the
    // weapon lacks is added.
    void Set(const std::string& id, const std::string& field, const std::string& value) {
        for (engine::Json& w : catalogue_.at("weapons")) {
            if (w.at("id") == id) w[field] = value;
        }
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a rig reads it.
        std::ofstream(assets / "weapons.json") << catalogue_.dump(2);
    }

    TempDir assets;

  private:
    engine::Json catalogue_;
};

// Works for any row type with a name, which lets the light and heavy lists share it. The order of
// the rows is kept, and the tests compare it too.
template <class Row>
std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const Row& row : rows) names.push_back(row.name);
    return names;
}

class ChangedWeapons : public ::testing::Test {
  protected:
    // The edits are made here because each test builds its rig from the changed directory. The
    // shotgun gets a new name and a new picture, the RPG only a new name, and the other weapons
    // serve as the unchanged control.
    void SetUp() override {
        data.Set("Shotgun", "name", "Pump Gun");
        data.Set("RPG", "name", "Launcher");
        data.Set("Shotgun", "sprite", "weapon_m32");
    }
    // Both directories belong to the fixture and so outlive the rig, which is local to each test
    // body.
    ChangedCatalogue data;
    TempDir saves;
};

TEST_F(ChangedWeapons, TheHerosGunsCarryTheCataloguesNames) {
    ProgressionRig game(saves.Path(), data.assets.Path());
    engine::Scene& level = game.runtime.LoadScene("Level01");
    auto* manager = level.FindComponent<WeaponManager>();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> light, heavy;
    for (const auto& w : manager->Weapons) light.push_back(w->GetComponent<Gun>()->weapon.name);
    for (const auto& w : manager->HeavyWeapons) {
        heavy.push_back(w->GetComponent<Gun>()->weapon.name);
    }
    EXPECT_EQ(light, (std::vector<std::string>{"AK-47", "M16A4", "Pistol", "Pump Gun"}));
    EXPECT_EQ(heavy, (std::vector<std::string>{"Launcher", "M32"}));
    // The gun now called "Pump Gun" still has the shotgun's id, so its identity does not hang on
    // the name.
    EXPECT_EQ(manager->Shotgunsprite->GetComponent<Gun>()->weapon.id, WeaponId::Shotgun);
}

TEST_F(ChangedWeapons, TheHeldGunAndItsGroundFormShowTheCataloguesPicture) {
    ProgressionRig game(saves.Path(), data.assets.Path());
    engine::Scene& level = game.runtime.LoadScene("Level01");
    auto* manager = level.FindComponent<WeaponManager>();
    ASSERT_NE(manager, nullptr);
    // Not yet held, and already painted.
    EXPECT_FALSE(manager->Shotgunsprite->ActiveSelf());
    // The picture is already right on an inactive object, so painting cannot wait for the gun to
    // be held. The AK's sheet below shows that only the edited weapon was repainted.
    EXPECT_EQ(manager->Shotgunsprite->GetComponent<engine::SpriteRenderer>()->sheet, "weapon_m32");
    EXPECT_EQ(manager->AKsprite->GetComponent<engine::SpriteRenderer>()->sheet, "weapon_ak47");

    // The AK flag is cleared first because several raised flags show several guns at once.
    manager->holdingAK = false;
    manager->holdingShotgun = true;
    // The step has to run before the drop: DropTouch needs the weaponHolding that the manager
    // fills in during a frame.
    game.Step();
    ASSERT_TRUE(manager->Shotgunsprite->ActiveSelf());
    manager->DropTouch();
    manager->Drop(manager->weaponHolding);
    // The ground object keeps its own name although the catalogue calls the weapon "Pump Gun";
    // only its picture follows the change.
    engine::SceneObject* dropped = level.FindByName("WeaponShotgun");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetComponent<engine::SpriteRenderer>()->sheet, "weapon_m32");
}

TEST_F(ChangedWeapons, TheShopAndTheInventoryListThemAndTheChoiceHoldsThatWeapon) {
    ProgressionRig game(saves.Path(), data.assets.Path());
    game.BuildMenu();
    game.OpenShop();
    EXPECT_EQ(Names(game.light->weapons),
              (std::vector<std::string>{"AK-47", "M16A4", "Pistol", "Pump Gun"}));
    EXPECT_EQ(Names(game.heavy->heavyWeapons), (std::vector<std::string>{"Launcher", "M32"}));

    game.BuildLevel();
    game.OpenInventory();
    struct Case {
        bool heavy;
        int row;
        const char* name;
        // A pointer to member lets each case name the flag it expects on whichever manager the rig
        // has built.
        bool WeaponManager::*flag;
    };
    // Rows count from 0 in the lists checked above: light row 3 is the fourth name, "Pump Gun",
    // and heavy row 0 is "Launcher".
    const Case cases[] = {{false, 3, "Pump Gun", &WeaponManager::holdingShotgun},
                          {true, 0, "Launcher", &WeaponManager::holdingRPG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A choice closes the inventory, so it is opened again for each case.
        game.inventory->SetActive(true);
        if (c.heavy) {
            auto& row = game.inventoryHeavy->Heavyweapons.at(static_cast<std::size_t>(c.row));
            EXPECT_EQ(row.name, c.name);
            // Only a bought weapon can be chosen. The row is taken by reference so that this
            // unlocks the browser's own entry and not a copy.
            row.isUnlocked = true;
            game.inventoryHeavy->weaponCounter = c.row;
            game.inventoryHeavy->SelectButtonWeapon();
        } else {
            auto& row = game.inventoryLight->weapons.at(static_cast<std::size_t>(c.row));
            EXPECT_EQ(row.name, c.name);
            row.isUnlocked = true;
            game.inventoryLight->weaponCounter = c.row;
            game.inventoryLight->SelectButtonWeapon();
        }
        // A row name that is no weapon's would leave every flag down, so a raised flag shows that
        // the new name was recognised: "Launcher" still leads to holdingRPG.
        EXPECT_TRUE(game.manager->*c.flag);
    }
}

}  // namespace
}  // namespace game::testing
