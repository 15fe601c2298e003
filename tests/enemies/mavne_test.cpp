// The Mavne: three-bullet bursts toward the side it faces, its bullets, and its firing after
// death until it is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "enemies/mavne_script.hpp"
#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

std::vector<engine::SceneObject*> Active(engine::Scene& scene, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() == name && root->ActiveSelf()) out.push_back(root);
    }
    return out;
}

float Degrees(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

// One burst: three bullets, one flash, one "ShootRifle", all flying to the facing side.
TEST(Mavne, FiresThreeBulletsAtOnceTowardTheSideItFaces) {
    struct Case {
        float heroX;   // the Mavne stands at 0
        float recoil;  // mavneRecoil
    };
    for (const Case c : {Case{6, 0}, Case{-6, 0}, Case{6, 10}, Case{-6, 10}}) {
        GameFixture game;
        EnemyRig rig(game, {c.heroX, 30, 0});  // out of range until the Mavne has turned
        rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
        engine::Ref<engine::SceneObject> mavne = rig.SpawnEnemy(
            rig.Variant("Mavne", {{"TestWalk", {{"distanceRange1", 8}, {"distanceRange2", 8}}},
                                  {"MavneScript", {{"mavneRecoil", c.recoil}}}}),
            {0, 0});
        game.StepSeconds(0.5f);
        rig.hero->SetPosition({c.heroX, 0, 0});
        game.Step();
        float facing = c.heroX > 0 ? 1.0f : -1.0f;
        EXPECT_EQ(mavne->LocalScale().x, facing);
        std::vector<engine::SceneObject*> bullets = Active(game.Scene(), "MavneBullet");
        ASSERT_EQ(bullets.size(), 3u) << c.heroX;
        EXPECT_EQ(rig.Count("MuzzleFlashRifle"), 1);
        EXPECT_EQ(game.audio.PlayCount("ShootRifle"), 1);
        std::set<float> angles;
        for (engine::SceneObject* bullet : bullets) {
            engine::Vec2 v = bullet->GetComponent<engine::Body2D>()->Velocity();
            EXPECT_NEAR(v.Length(), 14, 1e-3);  // the template's bulletSpeed
            // Off the facing direction by at most the recoil.
            float off = Degrees({v.x * facing, v.y});
            EXPECT_LE(std::fabs(off), c.recoil + 1e-3) << c.heroX;
            angles.insert(off);
        }
        EXPECT_EQ(angles.size(), c.recoil == 0 ? 1u : 3u);  // fresh spread per bullet
        game.StepSeconds(1);
        EXPECT_EQ(game.audio.PlayCount("ShootRifle"), 1);  // the next burst waits 2.2 s
    }
}

// A bullet from the hero's left pushes him right, keeps his vertical speed and takes its
// damage; from his right it pushes him left.
TEST(MavneBullet, PushesTheHeroAwaySidewaysAndHurtsHim) {
    for (float from : {-2.0f, 2.0f}) {
        GameFixture game;
        EnemyRig rig(game, {0, 0, 0});
        game.StepSeconds(0.3f);
        engine::Ref<engine::SceneObject> bullet =
            rig.Spawn(game.runtime.GetTemplate("MavneBullet"), {from, 1, 0});
        bullet->GetComponent<engine::Body2D>()->SetVelocity({from > 0 ? -14.0f : 14.0f, 0});
        rig.HeroBody().SetGravityScale(0);  // so that his vertical speed stays his own
        rig.HeroBody().SetVelocity({0, 3});
        for (int i = 0; i < 30 && !Gone(bullet); ++i) game.Step();
        ASSERT_TRUE(Gone(bullet));
        EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth - 6);
        engine::Vec2 pushed = rig.HeroBody().Velocity();
        EXPECT_FLOAT_EQ(pushed.x, from < 0 ? 5.0f : -5.0f);
        EXPECT_FLOAT_EQ(pushed.y, 3);
        EXPECT_EQ(rig.Count("EnemyBulletImpact"), 1);
    }
}

// Anything but the hero or "Ground" is passed with a "BulletHit"; "Ground" stops it.
TEST(MavneBullet, PassesThroughEnemiesAndStopsOnGround) {
    GameFixture game;
    EnemyRig rig(game, {20, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    // A standing enemy body on a layer the bullet touches.
    rig.Spawn(
        rig.Add("Post", {{"object",
                          {{"name", "Post"},
                           {"tag", "Gangsta"},
                           {"components", {{{"type", "BoxCollider2D"}, {"size", {0.8, 2}}}}}}}}),
        {2, 1});
    engine::Ref<engine::SceneObject> bullet =
        rig.Spawn(game.runtime.GetTemplate("MavneBullet"), {0, 1, 0});
    bullet->SetLayer(0);
    bullet->GetComponent<engine::Body2D>()->SetVelocity({14, 0});
    game.StepSeconds(0.4f);
    EXPECT_FALSE(Gone(bullet));
    EXPECT_GT(bullet->Position().x, 4);
    EXPECT_EQ(game.audio.PlayCount("BulletHit"), 1);
    EXPECT_EQ(rig.Count("EnemyBulletImpact"), 0);

    bullet->GetComponent<engine::Body2D>()->SetVelocity({0, -14});
    game.StepSeconds(0.3f);
    EXPECT_TRUE(Gone(bullet));
    EXPECT_EQ(game.audio.PlayCount("BulletHit"), 2);
    EXPECT_EQ(rig.Count("EnemyBulletImpact"), 1);
}

TEST(Mavne, ADeadMavneFiresOnUntilItIsGone) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<engine::SceneObject> mavne = rig.SpawnEnemy(
        rig.Variant("Mavne", {{"TestWalk", {{"distanceRange1", 8}, {"distanceRange2", 8}}}}),
        {-6, 0});
    rig.PinHero();
    game.Step();
    mavne->GetComponent<TestHealth>()->health = 0;
    game.Step();
    ASSERT_FALSE(mavne->GetComponent<TestHealth>()->isAlive);
    // Held where it died (a corpse sinks through the ground), so that the hero stays in range.
    mavne->GetComponent<engine::Body2D>()->SetGravityScale(0);
    mavne->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
    int atDeath = game.audio.PlayCount("ShootRifle");
    game.StepSeconds(4.9f);
    EXPECT_EQ(game.audio.PlayCount("ShootRifle"), atDeath + 2);  // every 2.2 s
    game.StepSeconds(0.2f);
    EXPECT_TRUE(Gone(mavne));
    game.StepSeconds(3);
    EXPECT_EQ(game.audio.PlayCount("ShootRifle"), atDeath + 2);
}

}  // namespace
}  // namespace game::testing
