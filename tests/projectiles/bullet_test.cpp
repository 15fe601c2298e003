// The hero's bullets: damage drawn per shot, hits on enemies, bosses and walls, knock-back,
// and the end of a bullet that meets nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "projectiles/brul_bullet_script.hpp"
#include "projectiles/brul_yellow_bullet_script.hpp"
#include "tests/support/combat_rig.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

// A rifle bullet flying right from `x` at chest height.
engine::SceneObject* FireRight(CombatRig& rig, float x, float y = 1) {
    engine::SceneObject* bullet = rig.Spawn("YellowBullet", {x, y});
    bullet->GetComponent<engine::Body2D>()->SetVelocity({30, 0});
    return bullet;
}

// Steps until the bullet ends; returns where it was in its last frame.
engine::Vec3 StepUntilGone(GameFixture& game, engine::SceneObject* bullet, float limit = 2) {
    engine::Ref<engine::SceneObject> ref(bullet);
    engine::Vec3 last = bullet->Position();
    for (float t = 0; t < limit && !testing::Gone(ref); t += GameFixture::kFrame) {
        last = ref->Position();
        game.Step();
    }
    EXPECT_TRUE(testing::Gone(ref));
    return last;
}

TEST(BulletDamage, IsDrawnWithTheUpperBoundExcludedAndRaisedByTheHeldWeaponsLevel) {
    struct Case {
        const char* prefab;
        int level;  // of the held AK, designer range [10, 20)
        int lowest, highest;
    };
    const Case cases[] = {
        {"PistolBullet", 0, 10, 14},  // the pistol bullet's own range [10, 15)
        {"YellowBullet", 0, 10, 19},
        {"YellowBullet", 2, 20, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " level " + std::to_string(c.level));
        GameFixture game;
        CombatRig rig(game);
        rig.Hold("AK", 10, 20, 3, c.level);
        int lowest = INT_MAX, highest = INT_MIN;
        for (int i = 0; i < 500; ++i) {
            engine::SceneObject* bullet = rig.Spawn(c.prefab, {0, 5});
            int damage = 0;
            if (auto* pistol = bullet->GetComponent<BrulBulletScript>()) damage = pistol->damage;
            if (auto* rifle = bullet->GetComponent<BrulYellowBulletScript>())
                damage = rifle->damage;
            lowest = std::min(lowest, damage);
            highest = std::max(highest, damage);
            bullet->SetActive(false);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST(BulletHit, AnEnemyLosesTheDamageAndShowsAWhiteNumberWhereTheBulletStruck) {
    GameFixture game;
    CombatRig rig(game);
    rig.Hold("AK", 12, 13, 3);
    engine::SceneObject* enemy = rig.Enemy({3, 0});
    game.Step();
    StepUntilGone(game, FireRight(rig, 0));
    EXPECT_FLOAT_EQ(enemy->GetComponent<TestHealth>()->health, 1000 - 12);
    ASSERT_EQ(rig.Numbers(), std::vector<std::string>{"-12"});
    EXPECT_EQ(rig.NumberColor(), kDamageWhite);
    EXPECT_NEAR(rig.Active("DamageText")[0]->Position().x, 3 - 0.4f, 0.6f);
    EXPECT_EQ(rig.Active("BulletHit").size(), 1u);
    EXPECT_EQ(game.audio.PlayCount("BulletHit"), 1);
}

// Boss 1 stands at x = 5; the bullet comes from the left. Facing -x he is hit in the front
// and his armour counts; facing +x the bullet strikes his back.
TEST(BulletHit, ABossLosesDamageMinusArmourFromTheFrontAndAllOfItFromBehind) {
    struct Case {
        float facing;
        float armor;
        int damage;
        float lost;
        const char* number;
        engine::Color color;
        int criticalCues;
    };
    const Case cases[] = {
        {-1, 30, 25, 0, "-0", kDamageWhite, 0},  // armour above the damage: nothing, never less
        {-1, 10, 25, 15, "-15", kDamageWhite, 0},
        {+1, 30, 25, 25, "-25", kDamageOrange, 1},  // in the back: the whole damage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        GameFixture game;
        CombatRig rig(game);
        rig.Hold("AK", c.damage, c.damage + 1, 3);
        engine::SceneObject* boss = rig.Boss({5, 0}, c.facing, c.armor);
        auto* health = boss->GetComponent<BOSSHealth>();
        game.Step();
        float before = health->health;
        StepUntilGone(game, FireRight(rig, 1, 1.5f));
        EXPECT_FLOAT_EQ(before - health->health, c.lost);
        ASSERT_EQ(rig.Numbers(), std::vector<std::string>{c.number});
        EXPECT_EQ(rig.NumberColor(), c.color);
        EXPECT_EQ(game.audio.PlayCount("Boss1Critical"), c.criticalCues);
        EXPECT_EQ(rig.Active(c.criticalCues ? "CriticalHit" : "ArmorHit").size(), 1u);
        // Beside the boss by 1.5 × his height scale, at his own height, enlarged by 1.4.
        engine::SceneObject* number = rig.Active("DamageText")[0];
        EXPECT_NEAR(number->Position().x, boss->Position().x + 1.5f * boss->LocalScale().y, 0.01f);
        EXPECT_NEAR(number->LocalScale().x, 1.4f, 1e-5f);
        EXPECT_NEAR(number->LocalScale().y, 1.4f, 1e-5f);
    }
}

TEST(BulletHit, WalkingEnemiesArePushedUpAndAwayAJumperOnlySideways) {
    struct Case {
        const char* tag;
        float bulletX;  // the enemy stands at 3
        float vx;
        bool lifted;
    };
    const Case cases[] = {
        {"Gangsta", 0, +4, true},
        {"Mavne", 6, -4, true},
        {"Tuntula", 0, +4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " from x " + std::to_string(c.bulletX));
        GameFixture game;
        CombatRig rig(game);
        rig.Hold("AK", 10, 11, 4);
        engine::SceneObject* enemy = rig.Enemy({3, 0}, c.tag);
        game.StepSeconds(0.5f);
        engine::SceneObject* bullet = rig.Spawn("YellowBullet", {c.bulletX, 1});
        bullet->GetComponent<engine::Body2D>()->SetVelocity({c.bulletX < 3 ? 30.0f : -30.0f, 0});
        StepUntilGone(game, bullet);
        engine::Vec2 v = enemy->GetComponent<engine::Body2D>()->Velocity();
        EXPECT_NEAR(v.x, c.vx, 0.5f);
        if (c.lifted) {
            EXPECT_NEAR(v.y, 4, 0.5f);
        } else {
            EXPECT_NEAR(v.y, 0, 0.5f);
        }
        EXPECT_FLOAT_EQ(enemy->GetComponent<TestHealth>()->health, 990);
    }
}

// The hero aims low, at an enemy's feet: a bullet just above the ground hits him rather than
// ending on his foot sensor.
TEST(BulletHit, ABulletAtAnEnemysFeetHitsHimNotHisSensors) {
    GameFixture game;
    CombatRig rig(game);
    rig.Hold("AK", 10, 11, 3);
    engine::SceneObject* enemy = rig.Enemy({3, 0});
    game.StepSeconds(0.5f);
    StepUntilGone(game, FireRight(rig, 0, 0.2f));
    EXPECT_FLOAT_EQ(enemy->GetComponent<TestHealth>()->health, 990);
}

TEST(BulletHit, AWallEndsTheBulletWithItsEffectAndNoNumber) {
    GameFixture game;
    CombatRig rig(game);
    rig.Hold("AK", 10, 20, 3);
    engine::Vec3 last = StepUntilGone(game, FireRight(rig, 7));
    EXPECT_LT(last.x, 10.5f);  // ended at the wall, not through it
    EXPECT_EQ(rig.Active("BulletHit").size(), 1u);
    EXPECT_TRUE(rig.Numbers().empty());
}

TEST(BulletFlight, APistolBulletFliesAlongItsAimAndEndsAfterFourSecondsInOpenAir) {
    GameFixture game;
    CombatRig rig(game);
    // Rotation 90: the arm aims right, so the bullet's -y axis points to +x.
    engine::SceneObject* bullet = rig.Spawn("PistolBullet", {-25, 30}, 90);
    engine::Ref<engine::SceneObject> ref(bullet);
    game.StepSeconds(1);
    EXPECT_NEAR(bullet->Position().x, -25 + 25, 0.5f);
    EXPECT_NEAR(bullet->Position().y, 30, 1e-3f);
    game.StepSeconds(2.9f);
    EXPECT_FALSE(testing::Gone(ref));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(testing::Gone(ref));
}

}  // namespace
}  // namespace game
