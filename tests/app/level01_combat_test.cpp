// Level01's combat wiring: the hero's health and score reach the level canvas's bar,
// counters and die panel; a death opens the panel a second later and the R test key revives;
// the Q test key drops the held weapon.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "menus/ads_manager.hpp"
#include "player/player_health.hpp"
#include "player/player_score.hpp"
#include "player/weapon_manager.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

using testing::GameFixture;

// A null from FindByName is read as hidden, as the DiePanel and Controllers checks below do too.
// An object that is found must carry a TextLabel.
std::string TextOf(engine::Scene& scene, const char* name) {
    engine::SceneObject* object = scene.FindByName(name);
    return object ? object->GetComponent<engine::TextLabel>()->text : "(hidden)";
}

TEST(Level01Combat, TheHerosBarCountersAndDiePanelAreWiredAndRRevivesHim) {
    GameFixture fx;
    fx.SkipTutorial();
    // Captures from before the load, so the counts below cover the whole run.
    engine::LogCapture log;
    engine::Scene& scene = fx.runtime.LoadScene("Level01");
    auto* health = scene.FindComponent<PlayerHealth>();
    auto* score = scene.FindComponent<PlayerScore>();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(scene.FindComponent<AdsManager>(), nullptr);
    ASSERT_NE(scene.FindComponent<CameraShake>()->VirtualCamera.Get(), nullptr);
    fx.StepSeconds(1);

    score->coin = 3;
    score->khinkali = 2;
    // The bar shows 0.4 for 40, which ties its full width to a health of 100.
    health->health = 40;
    fx.Step();
    EXPECT_EQ(TextOf(scene, "CoinCount"), "3");
    EXPECT_EQ(TextOf(scene, "KhinkaliCount"), "2");
    EXPECT_FLOAT_EQ(health->slider->NormalizedValue(), 0.4f);

    health->health = 0;
    // A little over the second the panel waits after the death.
    fx.StepSeconds(1.1f);
    EXPECT_NE(scene.FindByName("DiePanel"), nullptr);
    EXPECT_EQ(scene.FindByName("Controllers"), nullptr);
    EXPECT_EQ(TextOf(scene, "DieCoinText"), "+ 3");
    EXPECT_EQ(TextOf(scene, "DieKhinkaliText"), "+ 0");  // carried, not banked
    // The death asks for a full screen ad just once, and having none does not keep the panel from
    // opening.
    EXPECT_EQ(log.Count("Full screen ad not loaded!"), 1);

    fx.PressKey(engine::Key::R);
    fx.Step();
    EXPECT_EQ(log.Count("Revive"), 1);
    EXPECT_TRUE(health->isAlive);
    EXPECT_EQ(scene.FindByName("DiePanel"), nullptr);
    EXPECT_NE(scene.FindByName("Controllers"), nullptr);
    // The flag and panels are checked after the first frame, the refilled health one frame later.
    // It must be the full maximum, not the 40 from before the death.
    fx.Step();
    EXPECT_FLOAT_EQ(health->health, static_cast<float>(health->maxHealth));
}

// The hero starts with the Pistol: Q lays its ground form where the weapon manager is and
// leaves his hands empty; without the debug keys Q is only a key.
TEST(Level01Combat, TheQTestKeyDropsTheHeldWeapon) {
    for (bool debugKeys : {false, true}) {
        SCOPED_TRACE(debugKeys ? "debug keys" : "no debug keys");
        GameFixture fx;
        fx.SkipTutorial();
        fx.runtime.SetDebugKeys(debugKeys);
        engine::Scene& scene = fx.runtime.LoadScene("Level01");
        auto* weapons = scene.FindComponent<WeaponManager>();
        ASSERT_NE(weapons, nullptr);
        fx.Step();
        ASSERT_TRUE(weapons->holdingPistol);
        ASSERT_EQ(scene.FindByName("WeaponPistol"), nullptr);

        fx.PressKey(engine::Key::Q);
        fx.Step(2);
        engine::SceneObject* dropped = scene.FindByName("WeaponPistol");
        EXPECT_EQ(dropped != nullptr, debugKeys);
        EXPECT_EQ(weapons->holdingPistol, !debugKeys);
        EXPECT_EQ(weapons->weaponHolding == nullptr, debugKeys);
        EXPECT_EQ(weapons->Pistolsprite->ActiveSelf(), !debugKeys);
    }
}

}  // namespace
}  // namespace game
