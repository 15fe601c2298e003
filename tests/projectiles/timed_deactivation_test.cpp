// A shot (or the boss stand-in) that meets nothing is switched off after its lifetime of
// scaled time, and the scene reclaims the spawned copy.
#include "projectiles/timed_deactivation.hpp"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

TEST(TimedDeactivation, SwitchesOffAfterItsLifetimeAndTheCopyIsReclaimed) {
    testing::GameFixture game;
    game.NewScene();
    const engine::Template& shot = game.runtime.Templates().Add(
        "TimedShot", {{"object",
                       {{"name", "Shot"},
                        {"components", {{{"type", "TimedDeactivation"}, {"lifetime", 0.5}}}}}}});
    engine::Ref<engine::SceneObject> copy = game.Scene().Spawn(shot, {0, 0});
    game.StepSeconds(0.45f);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_TRUE(copy->ActiveSelf());

    game.runtime.GetTime().SetTimeScale(0);  // paused: the lifetime does not run out
    game.StepSeconds(1);
    ASSERT_NE(copy.Get(), nullptr);
    game.runtime.GetTime().SetTimeScale(1);
    game.StepSeconds(0.1f);
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST(TimedDeactivation, ActivatedAgainItGetsAFullLifetime) {
    testing::GameFixture game;
    engine::SceneObject* boss = game.NewScene().CreateObject("BossStandIn");
    boss->AddComponent<TimedDeactivation>()->lifetime = 0.5f;
    game.StepSeconds(0.4f);
    boss->SetActive(false);
    boss->SetActive(true);
    game.StepSeconds(0.4f);
    EXPECT_TRUE(boss->ActiveSelf());
    game.StepSeconds(0.15f);
    EXPECT_FALSE(boss->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
