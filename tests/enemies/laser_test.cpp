// The laser turret's aim and fire, and its bolts: the fixed target, the pace, the hits.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/laser_gun_script.hpp"
#include "enemies/laser_script.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;

// Counts only top-level objects, so a match nested under another object is missed. With several
// matches x ends up as the last one's position; with none it is left untouched, so the caller must
// initialise it.
int Active(engine::Scene& scene, const std::string& name, float* x = nullptr) {
    int n = 0;
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() != name || !root->ActiveSelf()) continue;
        if (x) *x = root->Position().x;
        ++n;
    }
    return n;
}

// The barrel's art points along +y: it turns to a point 1 unit above its target, less 90.
TEST(LaserGun, TurnsItsBarrelAboveTheManAndFiresEveryShootTime) {
    GameFixture game;
    EnemyRig rig(game, {30, 0, 0});
    // Must exist before the gun is spawned, because the gun looks it up as it activates.
    engine::SceneObject* man = game.Scene().CreateObject("TheMan");  // found on activation
    engine::SceneObject* gun = rig.Spawn(game.runtime.GetTemplate("LaserGun"), {0, 0});
    engine::SceneObject* barrel = gun->FindChild("Barrel");
    // Level with the barrel and 5 to its right, so the aimed point lies at (5, 1) from it:
    // atan2(1, 5) is about 11.3 degrees, less 90.
    man->SetPosition(barrel->Position() + engine::Vec3{5, 0, 0});
    game.Step();
    auto* script = barrel->GetComponent<LaserGunScript>();
    const float expected = std::atan2(1.0f, 5.0f) * 57.29578f - 90;  // about -78.7
    EXPECT_NEAR(script->Rotation(), expected, 1e-4);
    EXPECT_NEAR(barrel->Rotation(), expected, 1e-4);

    // With the step above this is just over 2.4 s, short of the first shot; the next 0.15 s passes
    // 2.5, and another 2.5 s passes 5.
    game.StepSeconds(2.4f);
    EXPECT_EQ(Active(game.Scene(), "LaserBolt"), 0);
    game.StepSeconds(0.15f);  // the template's ShootTime is 2.5 s
    EXPECT_EQ(Active(game.Scene(), "LaserBolt"), 1);
    game.StepSeconds(2.5f);
    // The first bolt may have popped by now, so bolts and pops are added: two shots either way.
    EXPECT_EQ(Active(game.Scene(), "LaserBolt") + Active(game.Scene(), "LaserPop"), 2);
}

TEST(LaserGun, SeveralGunsEachFireFromTheirOwnMuzzle) {
    GameFixture game;
    EnemyRig rig(game, {0, 6, 0});
    engine::SceneObject* guns[] = {rig.Spawn(game.runtime.GetTemplate("LaserGun"), {-10, 0}),
                                   rig.Spawn(game.runtime.GetTemplate("LaserGun"), {10, 0})};
    // Stops in the very frame the second bolt appears, which the muzzle comparison below depends
    // on; the cap of 200 frames ends the loop if a gun never fires.
    for (int i = 0; i < 200 && Active(game.Scene(), "LaserBolt") < 2; ++i) game.Step();
    // A bolt spawned in this frame has not moved yet.
    for (engine::SceneObject* gun : guns) {
        engine::Vec3 muzzle = gun->FindChild("Barrel")->FindChild("LaserPos")->Position();
        int atMuzzle = 0;
        for (engine::SceneObject* root : game.Scene().Roots()) {
            atMuzzle += root->Name() == "LaserBolt" && root->ActiveSelf() &&
                        (root->Position().XY() - muzzle.XY()).Length() < 1e-3f;
        }
        // Exactly one each: two bolts from a shared muzzle would count 2 here and 0 at the other
        // gun.
        EXPECT_EQ(atMuzzle, 1) << gun->Position().x;
    }
}

// A bolt 10 units from its target at 0.5 per physics tick pops there on the 20th tick, even
// though the hero has gone.
TEST(LaserBolt, ReachesItsFixedTargetInDistanceOverSpeedTicks) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    game.StepSeconds(0.3f);
    engine::Vec3 hero = rig.hero->Position();
    engine::Ref<engine::SceneObject> bolt =
        rig.Spawn(rig.Variant("LaserBolt", {{"LaserScript", {{"laserSpeed", 0.5}}}}),
                  {hero.x - 10, hero.y + 1, 0});
    constexpr float kTick = 0.02f;  // one physics step per frame
    // This tick lets the bolt take its target; the hero moves only afterwards, so a bolt that
    // followed him would miss the check below.
    game.Step(1, kTick);
    rig.hero->SetPosition({20, 0, 0});
    EXPECT_EQ(bolt->GetComponent<LaserScript>()->Target(), (engine::Vec2{hero.x, hero.y + 1}));
    // 19 ticks in all, 19 * 0.5 = 9.5 units flown and 0.5 left.
    game.Step(18, kTick);
    ASSERT_FALSE(Gone(bolt));
    EXPECT_NEAR(bolt->Position().x, hero.x - 0.5f, 1e-3);
    game.Step(1, kTick);
    EXPECT_TRUE(Gone(bolt));
    float popX = 0;
    EXPECT_EQ(Active(game.Scene(), "LaserPop", &popX), 1);
    EXPECT_FLOAT_EQ(popX, hero.x);
    EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth);
}

TEST(LaserBolt, ThrowsTheHeroAwayAndSaysThrowRightOnlyWhenItCameFromHisLeft) {
    // A fresh game for each side, so health and log counts start over.
    for (float from : {-3.0f, 3.0f}) {
        GameFixture game;
        EnemyRig rig(game, {0, 0, 0});
        game.StepSeconds(0.3f);
        engine::Vec3 hero = rig.hero->Position();
        engine::LogCapture log;
        engine::Ref<engine::SceneObject> bolt =
            rig.Spawn(game.runtime.GetTemplate("LaserBolt"), {hero.x + from, hero.y + 1, 0});
        // Ends in the frame the bolt goes, since the throw is compared exactly and further frames
        // would let gravity alter it.
        for (int i = 0; i < 60 && !Gone(bolt); ++i) game.Step();
        ASSERT_TRUE(Gone(bolt));
        EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth - 12);
        EXPECT_EQ(rig.HeroBody().Velocity(), (engine::Vec2{from < 0 ? 6.0f : -6.0f, 5}));
        EXPECT_EQ(log.Count("ThrowRight"), from < 0 ? 1 : 0);
        EXPECT_EQ(Active(game.Scene(), "LaserPop"), 1);
    }
}

}  // namespace
}  // namespace game::testing
