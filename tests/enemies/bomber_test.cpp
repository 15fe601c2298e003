// The bomber: its throws by facing and by rate, the grenade's fuse and blast, and the
// explosion's stop for nearby enemies.
#include <gtest/gtest.h>

#include "enemies/bomber_shoot.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

engine::SceneObject* Named(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() == name && root->ActiveSelf()) return root;
    }
    return nullptr;
}

TEST(Bomber, ThrowsUpAtFortyFiveDegreesTowardItsFacing) {
    for (float facing : {1.0f, -1.0f}) {
        GameFixture game;
        EnemyRig rig(game, {20, 0, 0});
        engine::SceneObject* bomber =
            rig.SpawnEnemy(rig.Variant("Bomber", {{"BomberShoot", {{"throwForce", 5}}}}), {0, 0});
        game.Step();
        bomber->SetLocalScale({facing, 1, 1});
        bomber->GetComponent<BomberShoot>()->GrenadeInstantiate();
        engine::Ref<engine::SceneObject> grenade = Named(game.Scene(), "Grenade");
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->Position(), bomber->FindChild("Hand")->Position());
        auto* body = grenade->GetComponent<engine::Body2D>();
        engine::Vec2 impulse = body->Velocity() * body->Mass();
        EXPECT_NEAR(impulse.x, facing * 5, 1e-4) << facing;
        EXPECT_NEAR(impulse.y, 5, 1e-4) << facing;
    }
}

// In range it starts its throw every shootDelay seconds, and its throw animation lets go of
// a grenade.
TEST(Bomber, ThrowsOncePerShootDelayThroughItsAnimation) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    rig.PinHero();
    engine::SceneObject* bomber = rig.SpawnEnemy(
        rig.Variant("Bomber", {{"TestWalk", {{"distanceRange1", 9}, {"distanceRange2", 9}}},
                               {"BomberShoot", {{"shootDelay", 2}}}}),
        {-6, 0});
    engine::LogCapture log;
    game.Step();
    EXPECT_EQ(log.Count("Throw"), 1);
    EXPECT_TRUE(bomber->GetComponent<engine::AnimController>()->GetBool("Shoot"));
    game.StepSeconds(0.7f);
    EXPECT_NE(Named(game.Scene(), "Grenade"), nullptr);  // released by the animation
    game.StepSeconds(1.2f);
    EXPECT_EQ(log.Count("Throw"), 1);
    game.StepSeconds(0.15f);
    EXPECT_EQ(log.Count("Throw"), 2);
    game.StepSeconds(2);
    EXPECT_EQ(log.Count("Throw"), 3);
}

// The fuse counts scaled time; the blast is set up to hurt the hero and does.
TEST(Grenade, BurstsThreeScaledSecondsLaterIntoABlastThatHurtsTheHero) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    game.StepSeconds(0.3f);
    game.runtime.GetTime().SetTimeScale(0.5f);
    engine::Ref<engine::SceneObject> grenade =
        rig.Spawn(game.runtime.GetTemplate("Grenade"), {1, 0.3f, 0});
    game.StepSeconds(5.9f);  // 2.95 s of scaled time
    EXPECT_FALSE(Gone(grenade));
    EXPECT_EQ(Named(game.Scene(), "BomberBlast"), nullptr);
    game.StepSeconds(0.15f);
    EXPECT_TRUE(Gone(grenade));
    engine::Ref<engine::SceneObject> blast = Named(game.Scene(), "BomberBlast");
    ASSERT_NE(blast, nullptr);
    auto* explosion = blast->GetComponent<MyExplosionScript>();
    EXPECT_TRUE(explosion->damagePlayer);
    EXPECT_EQ(explosion->damage, 40);
    EXPECT_EQ(explosion->explosionForce, 15);
    EXPECT_EQ(rig.Count("GrenadeBurst"), 1);
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth - 40);
}

// Every frame tick of its life the explosion stops the enemies under "Enemies" that are at
// most explosionDistance away; those without TestHealth (bosses) are left alone.
TEST(ExplosionScript, StopsEnemiesUpToExactlyItsDistanceAndSkipsBosses) {
    GameFixture game;
    EnemyRig rig(game, {0, 40, 0});  // far above: the walkers would walk
    const engine::Template& walker =
        rig.Variant("Walker", {{"TestWalk", {{"distanceRange1", 1}, {"distanceRange2", 1}}}});
    engine::SceneObject* near = rig.SpawnEnemy(walker, {-6, 0});
    engine::SceneObject* far = rig.SpawnEnemy(walker, {6, 0});
    engine::SceneObject* boss = game.Scene().CreateObject("Boss", rig.enemies);
    game.StepSeconds(0.5f);
    near->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
    far->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
    engine::Vec3 at = near->Position();
    at.x += 3;  // exactly explosionDistance from the near walker
    far->SetPosition({at.x + 3.01f, at.y, 0});
    boss->SetPosition(at);
    engine::Ref<engine::SceneObject> blast =
        rig.Spawn(rig.Add("Stopper", {{"object",
                                       {{"name", "Stopper"},
                                        {"components",
                                         {{{"type", "ExplosionScript"},
                                           {"explosionDistance", 3},
                                           {"explosionDisable", 0.5}}}}}}}),
                  at);
    // Measured without a physics step between placing and the explosion's tick.
    game.Step(1, 0.01f);
    EXPECT_FALSE(near->GetComponent<TestWalk>()->canMove);
    EXPECT_TRUE(far->GetComponent<TestWalk>()->canMove);
    game.StepSeconds(0.6f);
    EXPECT_TRUE(Gone(blast));
}

}  // namespace
}  // namespace game::testing
