// The second boss: approach and stand at 7 units, the gun that fires while he counts the hero
// in range, and the homing hat that hurts once per flight and comes back to be caught.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/boss2_script.hpp"
#include "bosses/boss2_shoot_script.hpp"
#include "bosses/boss_health.hpp"
#include "bosses/hat_script.hpp"
#include "enemies/mavne_bullet_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

int Named(const engine::Scene& scene, const std::string& name) {
    int count = 0;
    for (engine::SceneObject* root : scene.Roots()) {
        count += root->Name() == name && root->ActiveSelf();
    }
    return count;
}

// Steps `seconds` of frames and counts the distinct objects named `name` seen meanwhile (a
// bullet lives shorter than the gap between two shots).
int SeenWhileStepping(GameFixture& game, float seconds, const std::string& name) {
    std::set<const engine::SceneObject*> seen;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        game.Step();
        for (engine::SceneObject* root : game.Scene().Roots()) {
            if (root->Name() == name && root->ActiveSelf()) seen.insert(root);
        }
    }
    return static_cast<int>(seen.size());
}

// The shipped boss on the first level's ground, the director switched off, the hero placed by
// each test.
class Boss2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        game.SkipTutorial();
        level = &game.LoadLevelWithoutWaves("Level01");
        hero = level->FindByName("Hero");
        heroHealth = hero->GetComponent<PlayerHealth>();
        game.StepSeconds(0.3f);
    }
    void SpawnBoss(float dx) {
        boss = level->Spawn(game.runtime.GetTemplate("Boss2"),
                            hero->Position() + engine::Vec3{dx, 0.2f}, 0,
                            level->FindByName("Enemies"));
        script = boss->GetComponent<BOSS2Script>();
        gun = boss->GetComponentInChildren<BOSS2ShootScript>();
    }
    // Keeps the boss where he is: he may turn, not walk.
    void Pin() { boss->GetComponent<engine::Body2D>()->SetKinematic(true); }

    GameFixture game;
    engine::Scene* level = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;
    engine::SceneObject* boss = nullptr;
    BOSS2Script* script = nullptr;
    BOSS2ShootScript* gun = nullptr;
};

TEST_F(Boss2Test, RangeIsSevenUnitsInclusive) {
    struct Case {
        float distance;
        bool inRange;
    };
    for (Case c : {Case{7.0f, true}, Case{7.01f, false}}) {
        SCOPED_TRACE(c.distance);
        SpawnBoss(8);
        Pin();
        script->playerDetected = true;
        // Place the boss exactly, then run the approach step once by hand.
        boss->SetPosition(hero->Position() + engine::Vec3{c.distance, 0});
        script->MoveTowardsPlayer();
        EXPECT_EQ(script->inRange, c.inRange);
        EXPECT_EQ(script->anim->GetBool("Walk"), !c.inRange);
        boss->SetActive(false);
        game.Step();
    }
}

TEST_F(Boss2Test, ApproachesToStandWithinRangeAndTheGunFiresOnlyThere) {
    SpawnBoss(12);
    game.StepSeconds(0.5f);
    EXPECT_TRUE(script->playerDetected);
    EXPECT_FALSE(script->inRange);
    EXPECT_EQ(Named(*level, "MavneBullet"), 0);
    EXPECT_EQ(boss->LocalScale().x, -1);  // turned toward the hero, walking

    for (int i = 0; i < 60 * 6 && !script->inRange; ++i) game.Step();
    ASSERT_TRUE(script->inRange);
    EXPECT_GT(SeenWhileStepping(game, 1.5f, "MavneBullet"), 0);
}

TEST_F(Boss2Test, BulletsHitTenHarderAndRangeIsKeptWhenSightIsLost) {
    SpawnBoss(5);
    Pin();
    game.StepSeconds(0.3f);
    ASSERT_TRUE(script->inRange);
    engine::SceneObject* bullet = nullptr;
    for (engine::SceneObject* root : level->Roots()) {
        if (root->Name() == "MavneBullet" && root->ActiveSelf()) bullet = root;
    }
    ASSERT_NE(bullet, nullptr);
    const int templateDamage = game.runtime.GetTemplate("MavneBullet")
                                   .Instantiate(*level, nullptr, {0, -400, 0}, 0)
                                   ->GetComponent<MavneBulletScript>()
                                   ->damage;
    EXPECT_EQ(bullet->GetComponent<MavneBulletScript>()->damage, templateDamage + 10);

    // A wall between them: sight is lost, the range is kept, the gun goes on firing.
    engine::SceneObject* wall = level->CreateObject("Wall");
    wall->SetLayer(16);
    wall->SetPosition(hero->Position() + engine::Vec3{2.5f, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 8});
    game.StepSeconds(0.2f);
    EXPECT_FALSE(script->playerDetected);
    EXPECT_TRUE(script->inRange);
    EXPECT_GE(SeenWhileStepping(game, 2.5f, "MavneBullet"), 2);
}

// A hero who stands still is met by the bouncing hat again and again on its way out: it hurts
// him at the first contact of that flight only (and may once more on its way back), so he keeps
// his steering to get away, on a 60 and a 120 frames a second screen alike.
class Boss2HatTest : public Boss2Test, public ::testing::WithParamInterface<int> {};

TEST_P(Boss2HatTest, TheHatHurtsOncePerFlightThenHomesBackAndIsCaught) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    SpawnBoss(6);
    Pin();
    gun->SetEnabled(false);  // only the hat hurts here
    game.StepSeconds(0.2f, frame);
    script->ShootHatAnim();
    engine::SceneObject* worn = boss->FindChild("HatOn");
    EXPECT_FALSE(worn->ActiveSelf());
    engine::SceneObject* hat = level->FindByName("Boss2Hat");
    ASSERT_NE(hat, nullptr);
    auto* homing = hat->GetComponent<HatScript>();
    EXPECT_EQ(homing->target.Get(), hero);
    EXPECT_FLOAT_EQ(homing->damage, script->hatDamage);
    EXPECT_FLOAT_EQ(homing->speed, script->HatSpeed);

    // Out toward the hero: many contacts, one hurt, and no second's loss above 40 % of his
    // full health.
    engine::LogCapture log;
    const float full = heroHealth->health;
    std::vector<float> lostBy;  // after each frame
    const int outFrames = static_cast<int>((homing->goBackTime - 0.05f) / frame);
    for (int i = 0; i < outFrames; ++i) {
        game.Step(1, frame);
        lostBy.push_back(full - heroHealth->health);
    }
    EXPECT_GE(log.Count("Must Damage"), 2);  // it met him more than once
    EXPECT_FLOAT_EQ(lostBy.back(), script->hatDamage);
    const auto second = static_cast<std::size_t>(1 / frame);
    for (std::size_t i = second; i < lostBy.size(); ++i) {
        EXPECT_LE(lostBy[i] - lostBy[i - second], 0.4f * static_cast<float>(heroHealth->maxHealth));
    }

    // Then back to the boss, who catches it; on the way it hurts him at most once more.
    game.StepSeconds(0.1f, frame);
    EXPECT_EQ(homing->target.Get(), boss);
    engine::Ref<engine::SceneObject> thrown = hat;
    for (int i = 0; i < 8 * GetParam() && thrown && thrown->ActiveSelf(); ++i) game.Step(1, frame);
    EXPECT_TRUE(!thrown || !thrown->ActiveSelf());
    EXPECT_TRUE(worn->ActiveSelf());
    EXPECT_LE(full - heroHealth->health, 2 * script->hatDamage + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Boss2HatTest, ::testing::Values(60, 120));

// A boss that dies while its hat is out cannot catch it: the hat goes when it would have turned
// back, instead of flying about the level and hurting the hero for good.
TEST_F(Boss2Test, AHatOutWhenTheBossDiesGoesWhenItWouldTurnBack) {
    SpawnBoss(6);
    Pin();
    game.StepSeconds(0.2f);
    script->ShootHatAnim();
    engine::Ref<engine::SceneObject> hat = level->FindByName("Boss2Hat");
    ASSERT_TRUE(hat);
    const float goBackTime = hat->GetComponent<HatScript>()->goBackTime;
    boss->GetComponent<BOSSHealth>()->health = 0;
    engine::Ref<engine::SceneObject> dying = boss;
    for (int i = 0; i < 60 * 8 && dying && dying->ActiveSelf(); ++i) {
        heroHealth->health = heroHealth->maxHealth;
        game.Step();
    }
    ASSERT_TRUE(!dying || !dying->ActiveSelf());
    game.StepSeconds(goBackTime + 0.2f);
    EXPECT_TRUE(!hat || !hat->ActiveSelf());
}

// A thrown hat is an enemy shot to everything but the hero, the ground and its boss: the hero's
// bullets fly on through it and a falling pickup drops through it (the catch above still works).
TEST_F(Boss2Test, TheHerosShotsAndPickupsPassAThrownHat) {
    SpawnBoss(6);
    Pin();
    gun->SetEnabled(false);
    game.StepSeconds(0.2f);
    script->ShootHatAnim();
    engine::SceneObject* hat = level->FindByName("Boss2Hat");
    ASSERT_NE(hat, nullptr);
    hat->GetComponent<HatScript>()->SetEnabled(false);  // held still, in the air beside the hero
    hat->GetComponent<engine::Body2D>()->SetKinematic(true);
    hat->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
    const engine::Vec3 at = hero->Position() + engine::Vec3{-3, 3};  // away from the boss
    hat->SetPosition(at);
    game.Step();

    engine::Ref<engine::SceneObject> bullet =
        level->Spawn(game.runtime.GetTemplate("YellowBullet"), at - engine::Vec3{2, 0}, 0);
    bullet->GetComponent<engine::Body2D>()->SetVelocity({30, 0});
    engine::SceneObject* khinkali =
        level->Spawn(game.runtime.GetTemplate("Khinkali"), at + engine::Vec3{0, 1.5f}, 0);
    game.StepSeconds(0.15f);
    ASSERT_TRUE(bullet && bullet->ActiveSelf()) << "the bullet ended on the hat";
    EXPECT_GT(bullet->Position().x, at.x + 1);
    game.StepSeconds(1);
    EXPECT_LT(khinkali->Position().y, at.y - 1) << "the khinkali lies on the hat";
}

TEST_F(Boss2Test, ThrowsOnItsTimerAndDiesLikeAnyBoss) {
    SpawnBoss(6);
    Pin();
    // One throw per period, whatever the boss does; the worn hat is hidden while it is out.
    // The hero is kept alive: his death would open the die panel and its advertisement,
    // which pause the game.
    bool thrown = false;
    for (int i = 0; i < static_cast<int>((script->hatShootTime + 1) * 60); ++i) {
        heroHealth->health = heroHealth->maxHealth;
        game.Step();
        thrown = thrown || !boss->FindChild("HatOn")->ActiveSelf();
    }
    EXPECT_TRUE(thrown);
    boss->GetComponent<BOSSHealth>()->health = 0;
    engine::Ref<engine::SceneObject> dying = boss;  // reclaimed once it is inactive
    for (int i = 0; i < 5 * 60; ++i) {
        heroHealth->health = heroHealth->maxHealth;
        game.Step();
    }
    EXPECT_TRUE(!dying || !dying->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
