// What a player buys is what he holds: a new player starts with the Pistol; the AK-47 bought
// in the menu's shop, then chosen in the house's inventory, is held, drawn and fired, and is
// what he holds at the next level starts. Real scenes, real save files, one data directory.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/component_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/widget_system.hpp"
#include "menus/gameplay_buttons_manager.hpp"
#include "menus/menu_buttons_manager.hpp"
#include "player/player_score.hpp"
#include "player/weapon_catalogue.hpp"
#include "player/weapon_manager.hpp"
#include "player/weapon_table.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/save_writer.hpp"
#include "progression/shop_panel1.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

int ActiveRoots(engine::Scene& scene, const std::string& name) {
    int n = 0;
    for (auto* root : scene.Roots()) n += root->Name() == name && root->ActiveSelf();
    return n;
}

// The one weapon the hero holds in `game`'s level now: its flag alone set, its object alone
// shown, and what the fire button fires.
struct Held {
    WeaponId id = WeaponId::Pistol;
    int flags = 0;
    int shown = 0;
    std::string sheet;
    int pistolShots = 0;
    int rifleShots = 0;
    int rifleRounds = 0;  ///< the rifle's rounds in the air
};

Held Fire(ProgressionRig& game) {
    Held held;
    auto& manager = game.Find<WeaponManager>();
    for (const WeaponEntry& w : kWeaponTable) {
        if (manager.*w.holding) {
            held.id = w.id;
            ++held.flags;
        }
        if ((manager.*w.held)->ActiveSelf()) {
            ++held.shown;
            if (auto* sprite = (manager.*w.held)->GetComponent<engine::SpriteRenderer>()) {
                held.sheet = sprite->sheet;
            }
        }
    }
    engine::Scene& scene = *game.runtime.ActiveScene();
    auto& widgets = scene.System<engine::WidgetSystem>();
    const int pistolShots = game.audio.PlayCount("Pistol");
    const int rifleShots = game.audio.PlayCount("ShootRifle");
    widgets.PressWidget("ShootButton");
    game.Step(48);  // 0.8 s: two pistol shots, several rifle shots
    widgets.ReleaseWidget("ShootButton");
    game.Step();
    held.pistolShots = game.audio.PlayCount("Pistol") - pistolShots;
    held.rifleShots = game.audio.PlayCount("ShootRifle") - rifleShots;
    held.rifleRounds = ActiveRoots(scene, "YellowBullet");
    return held;
}

void ExpectHolding(const Held& held, WeaponId id, const char* sheet) {
    EXPECT_EQ(held.id, id);
    EXPECT_EQ(held.flags, 1);
    EXPECT_EQ(held.shown, 1);
    EXPECT_EQ(held.sheet, sheet);
    if (id == WeaponId::Pistol) {
        EXPECT_GE(held.pistolShots, 2);
        EXPECT_EQ(held.rifleShots, 0);
        EXPECT_EQ(held.rifleRounds, 0);
    } else {
        EXPECT_GT(held.rifleShots, 2);
        EXPECT_GT(held.rifleRounds, 0);
        EXPECT_EQ(held.pistolShots, 0);
    }
}

TEST(ShopToHand, TheWeaponBoughtAndChosenIsHeldDrawnAndFiredAtEveryStart) {
    TempDir dir;
    ProgressionRig game(dir.Path());
    game.runtime.Settings().SetInt("tutCount", 0);
    game.runtime.Settings().SetInt("LanguageSelected", 1);
    game.runtime.Settings().SetInt("Language", 1);

    // A new player in Level01: the Pistol, the only weapon he owns.
    game.runtime.LoadScene("Level01");
    game.Step(2);
    {
        SCOPED_TRACE("fresh start");
        ExpectHolding(Fire(game), WeaponId::Pistol, "weapon_pistol");
    }
    // The level paid for the AK-47, first in the shop.
    game.Find<PlayerScore>().coin = WeaponCatalogue::FromAssets(TW_ASSETS_DIR).weapons[0].price;
    game.Find<GameplayButtonsManager>().MainMenu();
    game.Step(2);
    ASSERT_EQ(game.runtime.ActiveScene()->Name(), "Menu");

    game.Find<MenuButtonsManager>().ShopButton();
    game.Step();
    auto& shop = game.Find<ShopPanel1>();
    ASSERT_EQ(shop.weapons[0].name, "AK-47");
    shop.BuyButton();
    shop.SureYes();
    game.Find<MenuButtonsManager>().ShopButtonClose();
    game.Step();
    SaveWriter::Shared().WaitIdle();

    // The next start still holds the Pistol until the AK is chosen in the house.
    game.runtime.LoadScene("Level01");
    game.Step(2);
    {
        SCOPED_TRACE("bought, not chosen");
        ExpectHolding(Fire(game), WeaponId::Pistol, "weapon_pistol");
    }
    engine::Scene* scene = game.runtime.ActiveScene();
    ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *scene->FindByName("House"),
                                        "InventoryPanelOpen"));
    game.Step(2);
    auto& widgets = scene->System<engine::WidgetSystem>();
    auto& inventory = game.Find<InventoryPanel1>();
    while (inventory.weaponCounter > 0) {
        widgets.TapWidget("InventoryPanel/Box/Light/Left");
        game.Step(2);
    }
    widgets.TapWidget("InventoryPanel/Box/Light/SelectButton");
    game.Step(2);
    {
        SCOPED_TRACE("chosen in the house");
        ExpectHolding(Fire(game), WeaponId::AK, "weapon_ak47");
    }

    // The level started again, and another level: the AK from the start.
    game.Find<GameplayButtonsManager>().RestartGame();
    game.Step(2);
    {
        SCOPED_TRACE("restart");
        ExpectHolding(Fire(game), WeaponId::AK, "weapon_ak47");
    }
    game.runtime.LoadScene("Level03");
    game.Step(2);
    {
        SCOPED_TRACE("another level");
        ExpectHolding(Fire(game), WeaponId::AK, "weapon_ak47");
    }
}

// No level hands a new player a weapon that is sold: he starts with one the catalogue gives
// every player, drawn and fired.
TEST(ShopToHand, EveryLevelStartsANewPlayerWithAWeaponHeOwns) {
    const WeaponCatalogue catalogue = WeaponCatalogue::FromAssets(TW_ASSETS_DIR);
    for (const char* level : {"Level01", "Level02", "Level03", "Level04"}) {
        SCOPED_TRACE(level);
        TempDir dir;
        ProgressionRig game(dir.Path());
        game.runtime.Settings().SetInt("tutCount", 0);
        game.runtime.LoadScene(level);
        game.Step(2);
        const Held held = Fire(game);
        const CatalogueWeapon& weapon = catalogue.weapons[static_cast<std::size_t>(held.id)];
        EXPECT_TRUE(weapon.isUnlocked) << weapon.name << " is sold, not given";
        ExpectHolding(held, held.id, weapon.sprite.c_str());
    }
}

}  // namespace
}  // namespace game::testing
