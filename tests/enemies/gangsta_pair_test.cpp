// The self-contained gunman (GangstaWalk with GangstaHealth).
#include <gtest/gtest.h>

#include "enemies/gangsta_health.hpp"
#include "enemies/gangsta_walk.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

TEST(GangstaPair, WalksUpStandsAndDropsABulletEverySecondInRange) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    rig.PinHero();
    // He starts 10 units from the hero with both ranges cut to 4, so the walk can be checked
    // before the shooting begins.
    engine::Ref<engine::SceneObject> gunman = rig.SpawnEnemy(
        rig.Variant("GangstaSolo",
                    {{"GangstaWalk", {{"distanceRange1", 4}, {"distanceRange2", 4}}}}),
        {-10, 0});
    auto* walk = gunman->GetComponent<GangstaWalk>();
    game.StepSeconds(0.5f);
    EXPECT_GT(gunman->GetComponent<engine::Body2D>()->Velocity().x, 0);
    EXPECT_EQ(gunman->LocalScale().x, 1);
    // The cap of 600 frames makes a gunman who never arrives fail the assertion below instead of
    // hanging the test.
    int frames = 0;
    while (!walk->inRange && frames++ < 600) game.Step();
    ASSERT_TRUE(walk->inRange);
    // Bullets appear at the muzzle with no speed of their own, one a second.
    game.Step();
    EXPECT_EQ(rig.Count("GangstaBullet"), 1);
    // Two more one-second intervals fit into 2.05 s, so 1 + 2 = 3 bullets; the extra 0.05 s keeps
    // the third off the exact boundary. The count also needs the earlier bullets to be still
    // active.
    game.StepSeconds(2.05f);
    EXPECT_EQ(rig.Count("GangstaBullet"), 3);
    EXPECT_FALSE(walk->canMove);
}

TEST(GangstaPair, DiesOnlyOfLostHitPointsWithSixCoins) {
    GameFixture game;
    EnemyRig rig(game, {20, 0, 0});
    engine::Ref<engine::SceneObject> gunman = rig.SpawnEnemy("GangstaSolo", {0, 0});
    auto* health = gunman->GetComponent<GangstaHealth>();
    game.Step();
    gunman->SetPosition({0, -6, 0});  // below the level: not a death for this pair
    game.Step();
    EXPECT_TRUE(health->isAlive);
    gunman->SetPosition({0, 0, 0});

    health->DamageEffect();
    EXPECT_FALSE(gunman->GetComponent<GangstaWalk>()->canMove);
    // Setting the field kills nobody by itself; the death shows after the next step.
    health->health = 0;
    game.Step();
    EXPECT_FALSE(health->isAlive);
    EXPECT_EQ(rig.Count("Coin"), 6);
    EXPECT_TRUE(gunman->GetComponent<engine::AnimController>()->IsInState("Die"));
    // The spawned copy is reclaimed once deactivated, so from here only the Ref may be used, not
    // the raw health pointer.
    game.StepSeconds(5.1f);
    EXPECT_TRUE(Gone(gunman));
}

}  // namespace
}  // namespace game::testing
