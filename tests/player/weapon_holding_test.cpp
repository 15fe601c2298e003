// Holding one of six weapons, the upgrade bonus and the drop.
#include <gtest/gtest.h>

#include "app/game_components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/operation_call.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"

namespace game::testing {
namespace {

// Runs one gun through its level bonus and a weapon manager through showing and dropping six
// weapons. The bonus table feeds each row to a gun that is switched on twice, so the values prove
// both the amount and that it is applied once. The manager tests share one pattern: set holding
// flags, run a frame so the manager turns them into visible children and a weaponHolding template,
// then request a drop. Dropping needs both a request, by Q or by touch, and a shown weapon.
struct BonusCase {
    WeaponId weapon;
    int level;
    float recoil, delay;                    // designer values
    float expectRecoil, expectDelay;        // after the bonus
    float expectSpeed;                      // from a base of 10
    int expectDamageLow, expectDamageHigh;  // from a base of [10, 20)
};

class GunBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(GunBonusTest, LevelRaisesTheDesignerValuesOnce) {
    const BonusCase& c = GetParam();
    app::RegisterAllComponents();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* object = scene.CreateObject("Weapon");
    // The object goes inactive before the Gun is added, so the first activation comes only after
    // the fields below are filled in. Otherwise the bonus could be worked out from default values.
    object->SetActive(false);
    Gun* gun = object->AddComponent<Gun>();
    gun->weapon.id = c.weapon;
    gun->level = c.level;
    gun->recoil = c.recoil;
    gun->delay = c.delay;
    gun->speed = 10;
    gun->damagerandom1 = 10;
    gun->damagerandom2 = 20;

    // The capture starts before the first activation, because the single "Checking" line expected
    // below is written during one of the two activations.
    engine::LogCapture log;
    object->SetActive(true);  // first activation: the bonus
    object->SetActive(false);
    // A repeated bonus would be visible here: the level 2 shotgun row expects speed 14, and level
    // 4 gives a larger raise, so applying it now would move speed off 14.
    gun->level = 4;  // a later load changes nothing
    object->SetActive(true);
    EXPECT_EQ(log.Count("Checking"), 1);
    // The float comparison allows a few rounding steps, which matters for results such as 0.6 that
    // have no exact binary form.
    EXPECT_FLOAT_EQ(gun->recoil, c.expectRecoil);
    EXPECT_FLOAT_EQ(gun->delay, c.expectDelay);
    EXPECT_FLOAT_EQ(gun->speed, c.expectSpeed);
    EXPECT_EQ(gun->damagerandom1, c.expectDamageLow);
    EXPECT_EQ(gun->damagerandom2, c.expectDamageHigh);
}

// Values follow the field order of BonusCase. In the first row a level 4 shotgun goes from recoil
// 10 to 3, delay 1.0 to 0.5, speed 10 to 22 and damage [10, 20) to [30, 40). The AK at level 1
// goes from recoil 0.5 to -0.5, so recoil is not held at zero, and its delay stays put. Levels 0
// and 7 leave the M4 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, GunBonusTest,
    ::testing::Values(BonusCase{WeaponId::Shotgun, 4, 10, 1.0f, 3, 0.5f, 22, 30, 40},
                      BonusCase{WeaponId::Shotgun, 3, 10, 1.0f, 4, 0.6f, 18, 25, 35},
                      BonusCase{WeaponId::Shotgun, 2, 10, 1.0f, 6, 0.6f, 14, 20, 30},
                      BonusCase{WeaponId::AK, 4, 5, 0.1f, 1, 0.1f, 22, 30, 40},
                      BonusCase{WeaponId::AK, 1, 0.5f, 0.1f, -0.5f, 0.1f, 12, 15, 25},
                      BonusCase{WeaponId::M4, 0, 5, 0.1f, 5, 0.1f, 10, 10, 20},
                      BonusCase{WeaponId::M4, 7, 5, 0.1f, 5, 0.1f, 10, 10, 20}));

class WeaponManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::RegisterAllComponents();
        runtime.SetDebugKeys(true);
        engine::SceneObject* root = scene.CreateObject("WeaponManager");
        manager = root->AddComponent<WeaponManager>();
        for (const char* name : {"AK", "M4", "Pistol", "Shotgun", "RPG", "M32"}) {
            engine::SceneObject* held = scene.CreateObject(std::string(name) + "Held", root);
            // Held guns start hidden, so a child that is active in a test was switched on by the
            // manager's frame.
            held->SetActive(false);
            held->AddComponent<Gun>()->weapon.name = name;
            // The template's object name is what the drop tests later look for in the scene, for
            // example "AKGround".
            engine::Json doc = {{"object", {{"name", std::string(name) + "Ground"}}}};
            // The tests compare weaponHolding with these addresses, so a template must stay where
            // it is while later ones are added.
            grounds[name] = &runtime.Templates().Add(std::string(name) + "Ground", doc);
        }
        manager->AKsprite = root->FindChild("AKHeld");
        manager->M4sprite = root->FindChild("M4Held");
        manager->Pistolsprite = root->FindChild("PistolHeld");
        manager->Shotgunsprite = root->FindChild("ShotgunHeld");
        manager->RPGsprite = root->FindChild("RPGHeld");
        manager->M32Sprite = root->FindChild("M32Held");
        manager->AK = grounds["AK"];
        manager->M4 = grounds["M4"];
        manager->Pistol = grounds["Pistol"];
        manager->Shotgun = grounds["Shotgun"];
        manager->RPG = grounds["RPG"];
        manager->M32 = grounds["M32"];
    }
    std::vector<std::string> ActiveChildren() const {
        std::vector<std::string> names;
        for (auto* child : manager->Object().Children()) {
            if (child->ActiveSelf()) names.push_back(child->Name());
        }
        return names;
    }
    engine::Runtime runtime;
    // The scene is taken from the runtime, so the runtime has to be declared above it: members are
    // initialised in declaration order.
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    WeaponManager* manager = nullptr;
    std::map<std::string, const engine::Template*> grounds;
};

TEST_F(WeaponManagerTest, OnlyTheHeldWeaponIsShown) {
    manager->holdingRPG = true;
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(ActiveChildren(), (std::vector<std::string>{"RPGHeld"}));
    EXPECT_EQ(manager->weaponHolding, grounds["RPG"]);

    // Clearing the flag hides the gun but leaves weaponHolding on the RPG, so a non-null
    // weaponHolding does not prove that something is in the hand.
    manager->holdingRPG = false;
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(ActiveChildren().empty());
    EXPECT_EQ(manager->weaponHolding, grounds["RPG"]);  // kept when nothing is held
}

TEST_F(WeaponManagerTest, SeveralFlagsShowSeveralAndTheLastInHoldOrderWins) {
    manager->holdingShotgun = true;  // last in the fixed order M32, RPG, AK, M4, Pistol, Shotgun
    manager->holdingM32 = true;
    manager->holdingAK = true;
    // Shotgun was set first and AK last, so the expected winner can only come from the fixed
    // order, not from the order of assignment.
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(ActiveChildren().size(), 3u);
    EXPECT_EQ(manager->weaponHolding, grounds["Shotgun"]);
}

TEST_F(WeaponManagerTest, DropWithQKeepsAHeavyWeaponInHand) {
    manager->holdingRPG = true;
    runtime.Frame(1.0f / 60);
    manager->Drop(grounds["AK"]);  // Q not pressed: nothing
    EXPECT_EQ(scene.FindByName("AKGround"), nullptr);

    runtime.Input().SetKey(engine::Key::Q, true);
    // The RPG is held, yet the AK template is passed: the argument decides what lands on the
    // ground. The drop empties weaponHolding but leaves the heavy weapon's flag up.
    manager->Drop(grounds["AK"]);
    EXPECT_NE(scene.FindByName("AKGround"), nullptr);
    EXPECT_EQ(manager->weaponHolding, nullptr);
    EXPECT_TRUE(manager->holdingRPG);
}

TEST_F(WeaponManagerTest, ADropButtonPassesTheTemplateItNames) {
    manager->holdingAK = true;
    runtime.Frame(1.0f / 60);
    engine::OperationCall drop = engine::OperationCall::To(*manager, "Drop", grounds["M4"]);
    ASSERT_TRUE(drop.IsSet());
    // The touch request has to come before the call is invoked, since Drop without Q or a request
    // does nothing. The M4 then appears on the ground, while the flag that falls is that of the
    // held AK.
    manager->DropTouch();
    EXPECT_TRUE(drop.Invoke());
    EXPECT_NE(scene.FindByName("M4Ground"), nullptr);
    EXPECT_EQ(manager->weaponHolding, nullptr);
    EXPECT_FALSE(manager->holdingAK);
}

TEST_F(WeaponManagerTest, DropTouchNeedsAHeldWeaponAndAShownOne) {
    manager->DropTouch();
    EXPECT_FALSE(manager->dropTouch);  // nothing held yet
    manager->holdingAK = true;
    runtime.Frame(1.0f / 60);
    manager->DropTouch();
    manager->Drop(manager->weaponHolding);
    EXPECT_NE(scene.FindByName("AKGround"), nullptr);
    EXPECT_FALSE(manager->holdingAK);
    EXPECT_FALSE(manager->dropTouch);

    runtime.Frame(1.0f / 60);  // nothing shown now: a requested drop does nothing
    // The field is set directly because DropTouch refuses while weaponHolding is null, as it is
    // after the drop above. The refused drop leaves the request standing, whereas the successful
    // one used it up.
    manager->dropTouch = true;
    manager->Drop(grounds["M4"]);
    EXPECT_EQ(scene.FindByName("M4Ground"), nullptr);
    EXPECT_TRUE(manager->dropTouch);
}

}  // namespace
}  // namespace game::testing
