// The panel templates as the menu and the levels place them: every row list of a scene
// describes the same weapons in the same order as the hero's weapon objects, and every text
// comes in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene.hpp"
#include "engine/ui/text_label.hpp"
#include "progression/heavy_weapon_inventory_rules.hpp"
#include "progression/heavy_weapon_shop_rules.hpp"
#include "progression/weapon_inventory_rules.hpp"
#include "progression/weapon_shop_rules.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;
using testing::ProgressionRig;

// Reduces a row list to its names in list order, so that one vector comparison catches a missing,
// extra or swapped row. Any row type with a name that converts to a string will do.
template <class Row>
std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const Row& row : rows) names.push_back(row.name);
    return names;
}

// Depth first, parent before children: visit also runs on the object the walk starts from.
void Walk(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& visit) {
    visit(o);
    for (engine::SceneObject* child : o.Children()) Walk(*child, visit);
}

TEST(PanelTemplates, EveryRowListFollowsTheHerosWeaponOrder) {
    TempDir dir;
    ProgressionRig game(dir.Path());
    // The hero's weapon objects in the level, by the names their guns carry.
    engine::Scene& level = game.runtime.LoadScene("Level01");
    auto* manager = level.FindComponent<WeaponManager>();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> light, heavy;
    // The expected names are copied out of Level01 here, so the comparisons below need nothing
    // more from that scene once BuildMenu has made another.
    for (const auto& w : manager->Weapons) light.push_back(w->GetComponent<Gun>()->weapon.name);
    for (const auto& w : manager->HeavyWeapons)
        heavy.push_back(w->GetComponent<Gun>()->weapon.name);

    game.BuildMenu();
    game.OpenShop();
    // This lookup leaves out the true that BuildMenu passes while the shop is still hidden, so it
    // comes after OpenShop.
    auto* shopRules = game.shop->GetComponentInChildren<WeaponShopRules>();
    auto* heavyShopRules = game.shop->GetComponentInChildren<HeavyWeaponShopRules>();
    ASSERT_TRUE(shopRules && heavyShopRules);  // active with the shop, as saving needs
    EXPECT_EQ(Names(game.light->weapons), light);
    EXPECT_EQ(Names(shopRules->weapons), light);
    EXPECT_EQ(Names(game.heavy->heavyWeapons), heavy);
    EXPECT_EQ(Names(shopRules->heavyWeapons), heavy);
    EXPECT_EQ(Names(heavyShopRules->HeavyWeapons), heavy);

    // The shop checks are finished before this call makes a new scene. The expected names are
    // still those of the loaded Level01, not of the manager that BuildLevel fills from
    // kWeaponTable.
    game.BuildLevel();
    game.OpenInventory();
    auto* inventoryRules = game.inventory->GetComponentInChildren<WeaponInventoryRules>();
    auto* heavyInventoryRules = game.inventory->GetComponentInChildren<HeavyWeaponInventoryRules>();
    ASSERT_TRUE(inventoryRules && heavyInventoryRules);
    EXPECT_EQ(Names(game.inventoryLight->weapons), light);
    EXPECT_EQ(Names(inventoryRules->weapons), light);
    EXPECT_EQ(Names(game.inventoryHeavy->Heavyweapons), heavy);
    EXPECT_EQ(Names(inventoryRules->heavyWeapons), heavy);
    EXPECT_EQ(Names(heavyInventoryRules->Heavyweapons), heavy);
}

TEST(PanelTemplates, EveryEnglishTextHasItsGeorgianTwinInTheGeorgianFace) {
    TempDir dir;
    ProgressionRig game(dir.Path());
    // Place builds into the active scene, so one has to exist first.
    game.runtime.CreateEmptyScene("Menu");
    for (const char* name : {"ShopPanel", "LevelSelectPanel", "MenuWallet", "InventoryPanel"}) {
        SCOPED_TRACE(name);
        int english = 0, georgian = 0;
        Walk(*game.Place(name), [&](engine::SceneObject& o) {
            auto* label = o.GetComponent<engine::TextLabel>();
            if (o.Tag() == "English") {
                ++english;
                EXPECT_EQ(label->font, engine::FontFace::English) << o.Name();
            } else if (o.Tag() == "Georgian") {
                ++georgian;
                // A failed ASSERT leaves only this call of the lambda: the two label reads below
                // are skipped, and the walk goes on to the next object.
                ASSERT_NE(label, nullptr) << o.Name();
                EXPECT_EQ(label->font, engine::FontFace::Georgian) << o.Name();
                EXPECT_FALSE(label->text.empty()) << o.Name();
            }
        });
        // Without this a template with no tagged text would pass, as 0 equals 0.
        EXPECT_GT(english, 0);
        // Only totals are compared: 5 English and 4 Georgian texts fail, without telling which one
        // lacks its twin.
        EXPECT_EQ(english, georgian);
    }
}

}  // namespace
}  // namespace game::testing
