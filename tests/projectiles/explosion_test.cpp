// Rockets, grenade rounds and the shared explosion: when they go off, whom the blast hurts and
// pushes, and how a boss takes the force out of it.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "projectiles/brul_explosive_bullet_script.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "projectiles/rocket_script.hpp"
#include "tests/support/combat_rig.hpp"
#include "ui/camera_shake.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

// An explosion set off by hand, as a spawner does it.
MyExplosionScript* Blast(CombatRig& rig, engine::Vec3 at, float damage, float force) {
    // The fields are written after Spawn returns, so the caller must not step the game before this
    // helper is done. Flags such as damagePlayer, or the object's tag, are likewise set by the
    // caller before its next step, so that the first contact already meets them.
    auto* blast = rig.Spawn("Explosion", at)->GetComponent<MyExplosionScript>();
    blast->damage = damage;
    blast->explosionForce = force;
    return blast;
}

TEST(Rocket, ExplodesAtAWallAndShakesTheCamera) {
    GameFixture game;
    CombatRig rig(game);
    CameraShake* shake = rig.CameraShakeOnACamera();
    // The last argument is the explosion force, and the blast is expected to carry it along with
    // the gun's lower damage bound: exactly 60, not a draw from [60, 70).
    rig.Hold("RPG", 60, 70, 0, 0, 12);
    engine::Ref<engine::SceneObject> rocket(rig.Spawn("Rocket", {5, 2}));
    rocket->GetComponent<engine::Body2D>()->SetVelocity({16, 0});
    // The wall near x = 10 is reached after about 5 / 16 = 0.31 s. The blast is then some 0.19 s
    // old when it is looked up, still within its quarter of a second; a much longer wait would
    // find no active Explosion.
    game.StepSeconds(0.5f);
    EXPECT_TRUE(testing::Gone(rocket));
    ASSERT_EQ(rig.Active("Explosion").size(), 1u);
    EXPECT_NEAR(rig.Active("Explosion")[0]->Position().x, 10, 0.6f);
    EXPECT_EQ(rig.Active("ExplosionBlast").size(), 1u);
    auto* blast = rig.Active("Explosion")[0]->GetComponent<MyExplosionScript>();
    EXPECT_FLOAT_EQ(blast->damage, 60);
    EXPECT_FLOAT_EQ(blast->explosionForce, 12);
    EXPECT_FLOAT_EQ(shake->ShakeAmplitude, 1);
    EXPECT_FLOAT_EQ(shake->ShakeFrequency, 0.1f);
    EXPECT_GT(shake->ShakeElapsedTime, 0);
    EXPECT_EQ(game.audio.PlayCount("Explosion"), 1);
}

TEST(Rocket, IntoOpenSkyItIsGoneAfterItsTimeWithoutExploding) {
    GameFixture game;
    CombatRig rig(game);
    rig.Hold("RPG", 60, 70, 0, 0, 12);
    engine::SceneObject* rocket = rig.Spawn("Rocket", {0, 5});
    float life = rocket->GetComponent<RocketScript>()->rocketDisableTime;
    rocket->GetComponent<engine::Body2D>()->SetVelocity({0, 16});
    engine::Ref<engine::SceneObject> ref(rocket);
    // The lifetime is read from the template, so this check brackets its end by a tenth of a
    // second on either side, whatever value is set there.
    game.StepSeconds(life - 0.1f);
    EXPECT_FALSE(testing::Gone(ref));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(testing::Gone(ref));
    // The cue count covers the whole flight, whereas a burst early on would already have left the
    // active objects by now.
    EXPECT_EQ(game.audio.PlayCount("Explosion"), 0);
}

TEST(GrenadeRound, BouncesOffAnEnemyAndExplodesOnlyWhenItsFuseEnds) {
    GameFixture game;
    CombatRig rig(game);
    rig.Hold("M32", 40, 50, 0, 0, 10);
    engine::SceneObject* enemy = rig.Enemy({3, 0});
    engine::LogCapture log;
    engine::Ref<engine::SceneObject> round(rig.Spawn("M32Grenade", {1, 1}));
    round->GetComponent<engine::Body2D>()->SetVelocity({14, 0});
    float fuse = round->GetComponent<brulExplosiveBulletScript>()->explosionTime;
    // The enemy is two units away and the round flies at 14, so they meet after roughly 0.14 s.
    // Full health and no explosion just before the fuse ends show that the contact itself did
    // nothing.
    game.StepSeconds(fuse - 0.1f);
    EXPECT_FALSE(testing::Gone(round));
    EXPECT_TRUE(rig.Active("Explosion").empty());
    EXPECT_FLOAT_EQ(enemy->GetComponent<TestHealth>()->health, 1000);
    // This ends 0.05 s past the fuse, soon enough for the explosion to be still active when it is
    // counted.
    game.StepSeconds(0.15f);
    EXPECT_TRUE(testing::Gone(round));
    EXPECT_EQ(rig.Active("Explosion").size(), 1u);
    EXPECT_EQ(log.Count("BUX"), 1);
}

TEST(Explosion, ALevelThreeRpgHurtsEveryEnemyInTheBlastAndPushesThemAway) {
    GameFixture game;
    CombatRig rig(game);
    Gun* rpg = rig.Hold("RPG", 50, 60, 0, 3, 12);
    // Each level adds 5 to the bound: 50 + 3 × 5 = 65, the damage both enemies must lose below.
    EXPECT_EQ(rpg->damagerandom1, 65);
    engine::SceneObject* left = rig.Enemy({-1, 0});
    engine::SceneObject* right = rig.Enemy({1, 0});
    game.Step();
    engine::SceneObject* rocket = rig.Spawn("Rocket", {0, 0.6f});
    // Explode is called directly so that the burst is centred between the two enemies; they must
    // then be pushed in opposite directions.
    rocket->GetComponent<RocketScript>()->Explode();
    game.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(left->GetComponent<TestHealth>()->health, 1000 - 65);
    EXPECT_FLOAT_EQ(right->GetComponent<TestHealth>()->health, 1000 - 65);
    EXPECT_EQ(rig.Numbers(), (std::vector<std::string>{"-65", "-65"}));
    EXPECT_LT(left->GetComponent<engine::Body2D>()->Velocity().x, 0);
    EXPECT_GT(right->GetComponent<engine::Body2D>()->Velocity().x, 0);
}

TEST(Explosion, ABossInFrontLosesDamageMinusArmourNeverBelowNothing) {
    struct Case {
        float armor;
        float lost;
        const char* number;
    };
    // With 50 damage, armour 80 would give -30, which is held at 0 and shown as "-0"; armour 20
    // leaves 30.
    for (const Case& c : {Case{80, 0, "-0"}, Case{20, 30, "-30"}}) {
        SCOPED_TRACE(c.number);
        GameFixture game;
        CombatRig rig(game);
        engine::SceneObject* boss = rig.Boss({3, 0}, -1, c.armor);  // faces the blast at x 1
        auto* health = boss->GetComponent<BOSSHealth>();
        game.Step();
        float before = health->health;
        Blast(rig, {1, 1}, 50, 10);
        game.StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(before - health->health, c.lost);
        EXPECT_EQ(rig.Numbers(), std::vector<std::string>{c.number});
        EXPECT_EQ(rig.NumberColor(), kDamageWhite);
    }
}

TEST(Explosion, ABossFromBehindTakesItAllAndCutsTheForceForEveryLaterPush) {
    GameFixture game;
    CombatRig rig(game);
    engine::SceneObject* boss = rig.Boss({3, 0}, +1, 30);  // his back to the blast at x 1
    auto* health = boss->GetComponent<BOSSHealth>();
    // Parked far outside the blast, so that the boss is struck first and the force is already cut
    // when this enemy is moved in.
    engine::SceneObject* enemy = rig.Enemy({-20, 0});
    game.Step();
    float before = health->health;
    MyExplosionScript* blast = Blast(rig, {1, 1}, 50, 10);
    game.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(before - health->health, 50);
    EXPECT_EQ(rig.Numbers(), std::vector<std::string>{"-50"});
    EXPECT_EQ(rig.NumberColor(), kDamageOrange);
    EXPECT_EQ(rig.Active("CriticalHit").size(), 1u);
    // The force drops from 10 to 1 on the blast object itself, which is why later targets feel it
    // too.
    EXPECT_FLOAT_EQ(blast->explosionForce, 1);

    // An enemy that comes into the blast afterwards is pushed with the reduced force.
    enemy->SetPosition({0, 0});
    auto* enemyHealth = enemy->GetComponent<TestHealth>();
    // Stops on the very frame the hit lands, so that the velocity read below is the fresh push,
    // before further steps can alter it.
    for (int frame = 0; frame < 10 && enemyHealth->health == 1000; ++frame) game.Step();
    // Only the force is cut: the enemy still loses the full 50.
    EXPECT_FLOAT_EQ(enemyHealth->health, 950);
    EXPECT_NEAR(enemy->GetComponent<engine::Body2D>()->Velocity().Length(), 1, 1e-3f);
}

TEST(Explosion, ABomberGrenadeHurtsTheHeroStunsHimAndThrowsHimUpAndAway) {
    GameFixture game;
    CombatRig rig(game);
    testing::HeroParts hero = rig.Hero({2, 0});
    auto* health = hero.hero->GetComponent<PlayerHealth>();
    game.StepSeconds(0.3f);
    MyExplosionScript* blast = Blast(rig, {0, 0.5f}, 40, 15);
    blast->damagePlayer = true;
    game.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(health->health, 60);
    EXPECT_FALSE(hero.movement->canMove);
    engine::Vec2 v = hero.body->Velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, v.x);  // toward a point 4 above him: mostly up
    // The tolerance leaves room for what gravity takes off in the frames after the push.
    EXPECT_NEAR(v.Length(), 15, 1.5f);
    game.StepSeconds(1);
    EXPECT_TRUE(hero.movement->canMove);
}

// A blast lasts a quarter of a second; whatever happens to the hero's body in it, he is hurt
// once: when his collider is switched off and on again, or when the first hit kills him.
TEST(Explosion, AGloveBlastHurtsTheHeroOnceWhileItLasts) {
    struct Case {
        const char* what;
        float health;
        bool rebuildCollider;
        float left;
    };
    // One hit of 25 leaves 75 or, from 20, -5, as health is not held at zero. A second hit would
    // show as 50 or -30.
    const Case cases[] = {
        {"his collider rebuilt in the blast", 100, true, 75},
        {"killed by the first hit, his collider then rebuilt", 20, true, -5},
        {"left alone", 100, false, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game;
        CombatRig rig(game);
        testing::HeroParts hero = rig.Hero({2, 0});
        auto* health = hero.hero->GetComponent<PlayerHealth>();
        health->health = c.health;
        game.StepSeconds(0.3f);
        MyExplosionScript* blast = Blast(rig, {0, 0.5f}, 25, 15);
        // damagePlayer stays untouched here; the tag is what sets this blast apart from the hero's
        // own, which leaves his health alone.
        blast->Object().SetTag("Glove");
        game.Step();
        auto* collider = hero.hero->GetComponent<engine::BoxCollider2D>();
        // A step follows each switch so that the physics sees the collider go and come back,
        // giving the blast three fresh contacts with the hero.
        for (int i = 0; i < 3 && c.rebuildCollider; ++i) {
            collider->SetEnabled(false);
            game.Step();
            collider->SetEnabled(true);
            game.Step();
        }
        // Outlasts the quarter of a second, so a late second hit would still be caught.
        game.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(health->health, c.left);
    }
}

TEST(Explosion, TheHerosOwnBlastPushesHimButLeavesHisHealth) {
    GameFixture game;
    CombatRig rig(game);
    testing::HeroParts hero = rig.Hero({2, 0});
    auto* health = hero.hero->GetComponent<PlayerHealth>();
    game.StepSeconds(0.3f);
    // Neither damagePlayer nor a tag is set, so the 60 damage must not reach him, while the stun
    // and the push still do.
    Blast(rig, {0, 0.5f}, 60, 12);
    game.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(health->health, 100);
    EXPECT_FALSE(hero.movement->canMove);
    EXPECT_GT(hero.body->Velocity().Length(), 5);
}

}  // namespace
}  // namespace game
