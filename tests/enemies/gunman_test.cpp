// The gunman: his arm's aim, his rate of fire in range, his bullets, and his shooting after
// death until he is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/aim.hpp"
#include "enemies/gangsta_script_shoot.hpp"
#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

constexpr float kRadToDeg = 57.29578f;

float AngleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

engine::SceneObject* Arm(const engine::Ref<engine::SceneObject>& gunman) {
    return gunman->FindChild("GunArm");
}

// The arm turns 86 degrees past the direction to a point 1 unit above the hero's pivot, and
// is drawn that way whichever way the gunman faces; shots leave 4 degrees under the aim.
TEST(Gunman, AimsItsArmAboveTheHeroAndFiresAlongIt) {
    struct Case {
        float heroDx;       // hero x minus arm x, hero pivot level with the arm
        float rotation;     // expected arm rotation
        float shotDegrees;  // expected direction of a shot without spread
    };
    const float up = std::atan2(1.0f, 5.0f) * kRadToDeg;  // about 11.3
    const Case cases[] = {{5, up + 86, up - 4}, {-5, 180 - up + 86, 180 - up - 4}};
    for (const Case& c : cases) {
        GameFixture game;
        EnemyRig rig(game, {c.heroDx, 40, 0});  // far above: out of range until placed
        engine::Ref<engine::SceneObject> gunman = rig.SpawnEnemy(
            rig.Variant("Gangsta", {{"GangstaScriptShoot", {{"recoil", 0}}}}, "GunArm"), {0, 0});
        game.Step();
        auto* shoot = Arm(gunman)->GetComponent<GangstaScriptShoot>();
        engine::Vec3 arm = Arm(gunman)->Position();
        rig.hero->SetPosition({arm.x + c.heroDx, arm.y, 0});
        gunman->GetComponent<TestWalk>()->ChangeDirections();
        shoot->GangstaAim();
        EXPECT_NEAR(shoot->Rotation(), c.rotation, 1e-3) << c.heroDx;
        EXPECT_NEAR(ArmRotation(*Arm(gunman)), c.rotation, 1e-3) << c.heroDx;

        gunman->GetComponent<TestWalk>()->inRange = true;
        shoot->Shoot();
        ASSERT_NE(shoot->LastBullet(), nullptr);
        engine::Vec2 v = shoot->LastBullet()->GetComponent<engine::Body2D>()->Velocity();
        EXPECT_NEAR(AngleOf(v), c.shotDegrees, 1e-3) << c.heroDx;
        EXPECT_NEAR(v.Length(), 12, 1e-4);  // the template's bulletSpeed
        EXPECT_EQ(shoot->LastBullet()->Position(), Arm(gunman)->FindChild("BulletPos")->Position());
    }
}

TEST(Gunman, StandsAndFiresOncePerShootDelayWhileTheHeroIsInRange) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<engine::SceneObject> gunman = rig.SpawnEnemy(
        rig.Variant("Gangsta", {{"TestWalk", {{"distanceRange1", 8}, {"distanceRange2", 8}}}}),
        {-5, 0});
    rig.PinHero();
    game.StepSeconds(3.5f);
    EXPECT_EQ(game.audio.PlayCount("Pistol"), 3);  // the template's 1.2 s: at 0, 1.2 and 2.4
    EXPECT_FALSE(gunman->GetComponent<TestWalk>()->canMove);
    EXPECT_NEAR(gunman->Position().x, -5, 0.05);

    // Out of range it walks and holds its fire; back in range it fires at once.
    rig.hero->SetPosition({20, 0, 0});
    game.StepSeconds(2);
    EXPECT_EQ(game.audio.PlayCount("Pistol"), 3);
    EXPECT_GT(gunman->Position().x, -4.5f);
    rig.hero->SetPosition({gunman->Position().x + 4, 0, 0});
    game.Step(2);
    EXPECT_EQ(game.audio.PlayCount("Pistol"), 4);
}

// A bullet throws the hero away from itself and up, and takes its damage; it ends at its
// first touch with one impact effect.
TEST(GunmanBullet, ThrowsTheHeroAwayAndUpAndIsSpent) {
    struct Case {
        float from;     // bullet x relative to the hero
        float heading;  // its flight along x
    };
    for (const Case c : {Case{-2, 1}, Case{2, -1}}) {
        GameFixture game;
        EnemyRig rig(game, {0, 0, 0});
        rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
        game.StepSeconds(0.3f);  // the hero lands
        engine::Ref<engine::SceneObject> bullet =
            rig.Spawn(game.runtime.GetTemplate("GangstaBullet"), {c.from, 1, 0});
        bullet->GetComponent<engine::Body2D>()->SetVelocity({c.heading * 12, 0});
        int frames = 0;
        while (!Gone(bullet) && frames++ < 30) game.Step();
        ASSERT_TRUE(Gone(bullet));
        EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth - 8);
        engine::Vec2 thrown = rig.HeroBody().Velocity();
        // Contacts are handled after the physics step, so the throw is as the bullet set it.
        EXPECT_EQ(thrown, (engine::Vec2{c.heading * 6, 6})) << c.from;
        EXPECT_EQ(game.audio.PlayCount("BulletHit"), 1);
        EXPECT_EQ(rig.Count("EnemyBulletImpact"), 1);
    }
}

TEST(GunmanBullet, AWallStopsItWithoutHurtingAnyone) {
    GameFixture game;
    EnemyRig rig(game, {10, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<engine::SceneObject> bullet =
        rig.Spawn(game.runtime.GetTemplate("GangstaBullet"), {0, 3, 0});
    bullet->GetComponent<engine::Body2D>()->SetVelocity({0, -12});
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Gone(bullet));
    EXPECT_EQ(game.audio.PlayCount("BulletHit"), 1);
    EXPECT_EQ(rig.Count("EnemyBulletImpact"), 1);
    EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth);
}

TEST(Gunman, ADeadGunmanFiresOnUntilHeIsGone) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<engine::SceneObject> gunman = rig.SpawnEnemy(
        rig.Variant("Gangsta", {{"TestWalk", {{"distanceRange1", 8}, {"distanceRange2", 8}}}}),
        {-5, 0});
    rig.PinHero();
    game.Step();
    gunman->GetComponent<TestHealth>()->health = 0;
    game.Step();
    ASSERT_FALSE(gunman->GetComponent<TestHealth>()->isAlive);
    // Held where it died (a corpse sinks through the ground), so that the hero stays in range.
    gunman->GetComponent<engine::Body2D>()->SetGravityScale(0);
    gunman->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
    int atDeath = game.audio.PlayCount("Pistol");
    game.StepSeconds(4.9f);
    EXPECT_EQ(game.audio.PlayCount("Pistol"), atDeath + 4);  // every 1.2 s while it lies there
    game.StepSeconds(0.2f);
    EXPECT_TRUE(Gone(gunman));
    int atEnd = game.audio.PlayCount("Pistol");
    game.StepSeconds(3);
    EXPECT_EQ(game.audio.PlayCount("Pistol"), atEnd);
}

}  // namespace
}  // namespace game::testing
