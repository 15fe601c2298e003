// A boss's death: each step once however far below 0 its health goes, the shaking phase,
// the loot at its feet, and the bar.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/support/combat_rig.hpp"
#include "ui/camera_shake.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

struct BossDeath : ::testing::Test {
    GameFixture game;
    CombatRig rig{game};
    CameraShake* shake = rig.CameraShakeOnACamera();
    engine::SceneObject* boss = rig.Boss({4, 3}, -1, 0);
    engine::Ref<engine::SceneObject> ref{boss};
    BOSSHealth* health = boss->GetComponent<BOSSHealth>();
    engine::SceneObject* fill = health->fill.Get();
    engine::LogCapture log;

    void SetUp() override {
        health->afterParticlesTimer = 1;
        game.Step();
    }
};

TEST_F(BossDeath, RunsEachStepOnceHoweverFarBelowZeroAndWhateverHitsComeMeanwhile) {
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 2);
    health->health = -5000;
    game.Step();
    EXPECT_FLOAT_EQ(health->health, 0);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0);
    EXPECT_EQ(rig.Active("BossExplosion").size(), 1u);
    // Raised 2 above the boss.
    EXPECT_NEAR(rig.Active("BossExplosion")[0]->Position().y, boss->Position().y + 2, 1e-4f);
    EXPECT_EQ(game.audio.PlayCount("BOSSEXPLODE"), 1);
    EXPECT_GT(shake->ShakeElapsedTime, 0);

    // Hits in the shaking phase: the boss still stands, nothing is repeated.
    for (int i = 0; i < 30; ++i) {
        health->health -= 100;
        game.Step();
        EXPECT_FLOAT_EQ(health->health, 0);
        EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, shake->ShakeDuration);  // restarted every frame
    }
    EXPECT_TRUE(boss->ActiveSelf());
    game.StepSeconds(0.6f);
    EXPECT_TRUE(testing::Gone(ref));
    EXPECT_EQ(rig.Active("BossExplosion").size(), 1u);
    EXPECT_EQ(game.audio.PlayCount("BOSSEXPLODE"), 1);
    EXPECT_EQ(game.audio.PlayCount("Explosion"), 1);
    EXPECT_EQ(log.Count("Die"), 1);
    ASSERT_EQ(rig.Active("Coin").size(), 20u);
    EXPECT_EQ(rig.Active("Khinkali").size(), 50u);
    game.StepSeconds(2);
    EXPECT_EQ(game.audio.PlayCount("Explosion"), 1);
}

TEST_F(BossDeath, LootLeavesFromTheBossNotFromTheRaisedExplosion) {
    health->afterParticlesTimer = 0;
    engine::Vec3 at = boss->Position();
    health->health = 0;
    game.Step();
    EXPECT_TRUE(testing::Gone(ref));
    std::vector<engine::SceneObject*> coins = rig.Active("Coin");
    ASSERT_EQ(coins.size(), 20u);
    // Spawned at his position this frame; they have only just begun to fly.
    for (engine::SceneObject* coin : coins) EXPECT_NEAR(coin->Position().y, at.y, 0.3f);
}

TEST_F(BossDeath, WithNoShakingTimeEverythingHappensInTheFirstFrameAndTheCameraIsLeftAlone) {
    health->afterParticlesTimer = 0;
    health->health = -1;
    game.Step();
    EXPECT_TRUE(testing::Gone(ref));
    EXPECT_EQ(game.audio.PlayCount("BOSSEXPLODE"), 1);
    EXPECT_EQ(game.audio.PlayCount("Explosion"), 1);
    EXPECT_EQ(log.Count("Die"), 1);
    EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, 0);
}

TEST_F(BossDeath, TheBarShowsHealthAndItsHolderKeepsAnUnmirroredWidth) {
    health->health = health->maxHealth / 4;
    engine::SceneObject* holder = boss->FindChild("HealthBar");
    holder->SetLocalScale({-3, 1, 1});  // a boss turning mirrors it
    game.Step();
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(holder->LocalScale().x, 1);
}

}  // namespace
}  // namespace game
