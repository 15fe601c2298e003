// The weapon chosen in the house's inventory is the one the hero holds, draws and fires, and
// the one he takes up at the next level start if he owns it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.hpp"
#include "engine/data/component_registry.hpp"
#include "engine/ui/widget_system.hpp"
#include "player/gun.hpp"
#include "player/held_weapon_choice.hpp"
#include "player/player_shoot.hpp"
#include "player/weapon_manager.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/save_load.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

int ActiveRoots(engine::Scene& scene, const std::string& name) {
    int n = 0;
    for (auto* root : scene.Roots()) n += root->Name() == name && root->ActiveSelf();
    return n;
}

int HeldCount(const WeaponManager& m) {
    int n = 0;
    for (const WeaponEntry& w : kWeaponTable) n += m.*w.holding;
    return n;
}

class Level01HeldWeaponTest : public ::testing::Test {
  protected:
    void Load(int storedChoice) {
        fx.SkipTutorial();
        fx.runtime.Settings().SetInt(kHeldWeaponKey, storedChoice);
        scene = &fx.runtime.LoadScene("Level01");
        fx.Step(2);
        manager = scene->FindComponent<WeaponManager>();
        ASSERT_NE(manager, nullptr);
    }
    engine::WidgetSystem& Widgets() { return scene->System<engine::WidgetSystem>(); }

    GameFixture fx;
    engine::Scene* scene = nullptr;
    WeaponManager* manager = nullptr;
};

// The save data say the AK-47 is bought; the hero holds the Pistol. Browsing to the AK and
// choosing it holds, shows and fires the AK, and keeps it for the next start.
TEST_F(Level01HeldWeaponTest, TheInventorysChoiceIsHeldDrawnFiredAndKept) {
    Load(static_cast<int>(WeaponId::Pistol));
    ASSERT_TRUE(manager->holdingPistol);
    auto* save = scene->FindComponent<SaveLoad>();
    ASSERT_NE(save, nullptr);
    auto& bought = save->dataToSaveMenu.shopGunsData;
    bought.resize(4);
    bought[static_cast<int>(WeaponId::AK)].isUnlocked = true;
    bought[static_cast<int>(WeaponId::Pistol)].isUnlocked = true;

    ASSERT_TRUE(engine::InvokeOperation(fx.runtime.Registry(), *scene->FindByName("House"),
                                        "InventoryPanelOpen"));
    fx.Step(2);
    auto* panel = scene->FindComponent<InventoryPanel1>();
    ASSERT_NE(panel, nullptr);
    while (panel->weaponCounter > static_cast<int>(WeaponId::AK)) {
        Widgets().TapWidget("InventoryPanel/Box/Light/Left");
        fx.Step(2);
    }
    Widgets().TapWidget("InventoryPanel/Box/Light/SelectButton");
    fx.Step(2);

    EXPECT_EQ(scene->FindByName("InventoryPanel"), nullptr);  // the choice closed it
    EXPECT_TRUE(manager->holdingAK);
    EXPECT_EQ(HeldCount(*manager), 1);
    for (const WeaponEntry& w : kWeaponTable) {
        EXPECT_EQ((manager->*w.held)->ActiveSelf(), w.id == WeaponId::AK) << w.heldField;
    }
    auto* shoot = scene->FindComponent<PlayerShoot>();
    ASSERT_NE(shoot->gun.Get(), nullptr);
    EXPECT_EQ(&shoot->gun->Object(), manager->AKsprite.Get());
    EXPECT_EQ(fx.runtime.Settings().GetInt(kHeldWeaponKey), static_cast<int>(WeaponId::AK));

    Widgets().PressWidget("ShootButton");
    fx.StepSeconds(0.5f);
    EXPECT_GT(ActiveRoots(*scene, "YellowBullet"), 1);  // the rifle's rounds
    EXPECT_EQ(ActiveRoots(*scene, "PistolBullet"), 0);
}

// At the start, and whenever the saves say again which weapons are bought, the stored choice
// is held if the hero owns it; anything else gives the Pistol.
TEST_F(Level01HeldWeaponTest, TheStoredChoiceIsHeldOnlyIfItIsOwned) {
    struct Case {
        int stored;
        bool akBought;
        WeaponId held;
    };
    const Case cases[] = {
        {static_cast<int>(WeaponId::AK), true, WeaponId::AK},
        {static_cast<int>(WeaponId::AK), false, WeaponId::Pistol},
        {static_cast<int>(WeaponId::M32), false, WeaponId::Pistol},
        {static_cast<int>(WeaponId::Pistol), true, WeaponId::Pistol},
        {-1, true, WeaponId::Pistol},
        {6, true, WeaponId::Pistol},
        {1000000, true, WeaponId::Pistol},
    };
    Load(static_cast<int>(WeaponId::Pistol));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fx.runtime.Settings().SetInt(kHeldWeaponKey, c.stored);
        manager->AKsprite->GetComponent<Gun>()->isUnlocked = c.akBought;
        manager->holdingM32 = true;  // whatever was held before
        manager->TakeUpStoredWeapon();
        fx.Step();
        EXPECT_TRUE(manager->*EntryOf(c.held).holding);
        EXPECT_EQ(HeldCount(*manager), 1);
        EXPECT_TRUE((manager->*EntryOf(c.held).held)->ActiveSelf());
    }
}

// A real level start: no save says the AK or the M32 is bought, so a stored choice of either
// (a stale or edited settings file) starts the hero with the Pistol.
TEST(Level01HeldWeaponStart, AStoredWeaponNotBoughtStartsWithThePistol) {
    for (WeaponId stored : {WeaponId::AK, WeaponId::M32, WeaponId::Pistol}) {
        SCOPED_TRACE(static_cast<int>(stored));
        GameFixture fx;
        fx.SkipTutorial();
        fx.runtime.Settings().SetInt(kHeldWeaponKey, static_cast<int>(stored));
        engine::Scene& scene = fx.runtime.LoadScene("Level01");
        fx.Step(2);
        auto* manager = scene.FindComponent<WeaponManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->holdingPistol);
        EXPECT_EQ(HeldCount(*manager), 1);
        EXPECT_TRUE(manager->Pistolsprite->ActiveSelf());
    }
}

}  // namespace
}  // namespace game::testing
