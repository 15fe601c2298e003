// The first boss: sight, patrol turns, the sweeping gun and the four-state fight loop.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss1_script.hpp"
#include "bosses/boss1_shoot_script.hpp"
#include "bosses/boss1_state_hooks.hpp"
#include "bosses/boss_health.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

constexpr int kHeroLayer = 9;
constexpr int kGroundLayer = 16;

float Angle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

// A boss on flat ground with its gun, its bar and a hero; built in code so each test sets
// only what it looks at. The loop tests use the shipped animation graph.
class Boss1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        game.SkipTutorial();
        engine::SceneObject* ground = scene.CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        ground->SetLocalPosition({0, -0.5f});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});

        hero = scene.CreateObject("Hero");
        hero->SetTag("Player");
        hero->SetLayer(kHeroLayer);
        hero->SetLocalPosition({8, 1});
        hero->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});

        bullet = &game.runtime.Templates().Add(
            "TestBossBullet",
            engine::Json::parse(R"({"object": {"name": "BossBullet", "components": [
                {"type": "Body2D", "gravityScale": 0}]}})"));
    }

    // The boss root at x = 0 facing +x, its gun at `gunAngle` degrees; built from data as a
    // level would, with or without its animation graph.
    void MakeBoss(bool withGraph, float gunAngle = 80) {
        engine::Json components = engine::Json::parse(R"([
            {"type": "Body2D", "fixedRotation": true},
            {"type": "BoxCollider2D", "size": [1.5, 3]},
            {"type": "BOSS1Script", "speed": 150, "changeDirTimeRandom1": 100,
             "changeDirTimeRandom2": 100, "layerMask": [9, 16], "bar": "BOSS1/Bar"}])");
        if (withGraph) components.push_back({{"type", "AnimController"}, {"graph", "boss1"}});
        engine::Json gunJson = {{"name", "Gun"},
                                {"position", {0, 2}},
                                {"rotation", gunAngle},
                                {"components",
                                 {{{"type", "BOSS1ShootScript"},
                                   {"bulletPrefab", "TestBossBullet"},
                                   {"bulletPos", "BOSS1/Gun/Muzzle"},
                                   {"shootParticles", "MuzzleFlashRifle"},
                                   {"coolDownParticles", "BOSS1/Gun/Cooling"},
                                   {"bulletSpeed", 10},
                                   {"shootDelaySec", 0.25},
                                   {"turnAroundTimer", 100}}}},
                                {"children",
                                 {{{"name", "Muzzle"}, {"position", {0, 1}}},
                                  {{"name", "Cooling"}, {"active", false}}}}};
        engine::Json doc = {{"object",
                             {{"name", "BOSS1"},
                              {"tag", "BOSS"},
                              {"layer", 21},
                              {"components", components},
                              {"children", {{{"name", "Bar"}}, gunJson}}}}};
        const engine::Template& prefab =
            game.runtime.Templates().Add("TestBoss" + std::to_string(++made), doc);
        boss = scene.Spawn(prefab, {0, 0});
        bar = boss->FindChild("Bar");
        gun = boss->FindChild("Gun");
        script = boss->GetComponent<BOSS1Script>();
        shooter = gun->GetComponent<BOSS1ShootScript>();
        anim = boss->GetComponent<engine::AnimController>();
    }

    int Bullets() const {
        int count = 0;
        for (engine::SceneObject* root : scene.Roots()) count += root->Name() == "BossBullet";
        return count;
    }

    GameFixture game;
    engine::Scene& scene = game.NewScene("Level01");
    const engine::Template* bullet = nullptr;
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* gun = nullptr;
    BOSS1Script* script = nullptr;
    BOSS1ShootScript* shooter = nullptr;
    engine::AnimController* anim = nullptr;
    int made = 0;
};

TEST_F(Boss1Test, SightFindsTheHeroIsBlockedByAWallAndKeepsItsValueWhenItHitsNothing) {
    MakeBoss(false);
    game.Step(2);
    EXPECT_TRUE(script->playerDetected);

    engine::SceneObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->SetLocalPosition({4, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 6});
    game.Step(2);
    EXPECT_FALSE(script->playerDetected);

    wall->SetActive(false);
    game.Step(2);
    EXPECT_TRUE(script->playerDetected);
    // Nothing on the ray's layers at all: the last answer stands.
    script->layerMask = {1u << 30};
    game.Step(2);
    EXPECT_TRUE(script->playerDetected);
}

TEST_F(Boss1Test, ReFacingTurnsOnlyWhenTheHeroIsBehindAndPatrolTurnsWhenUnseen) {
    MakeBoss(false);
    game.Step(2);
    ASSERT_TRUE(script->playerDetected);
    script->StartRoutine(script->ChangeDir(0));  // the hero is in front: no turn
    game.Step(2);
    EXPECT_EQ(boss->LocalScale().x, 1);

    hero->SetPosition({-8, 1, 0});
    game.Step(2);
    script->StartRoutine(script->ChangeDir(0));
    game.Step(2);
    EXPECT_EQ(boss->LocalScale().x, -1);
    EXPECT_EQ(bar->LocalScale().x, -1);

    // Out of sight: a patrol turn, and the next one comes changeDirTime later.
    hero->SetActive(false);
    script->playerDetected = false;
    script->changeDirTimeRandom1 = script->changeDirTimeRandom2 = 0.5f;
    script->StartRoutine(script->ChangeDir(0));
    game.Step(2);
    EXPECT_EQ(boss->LocalScale().x, 1);
    game.StepSeconds(0.55f);
    EXPECT_EQ(boss->LocalScale().x, -1);
}

TEST_F(Boss1Test, GunSweepsWithinTheBandOfEachFacing) {
    struct Case {
        float facing;
        float startAngle;
        float low;
        float high;
    };
    for (Case c : {Case{1, 80, 55, 120}, Case{-1, 100, 240, 300}}) {
        SCOPED_TRACE(c.facing);
        MakeBoss(false, c.startAngle);
        boss->SetLocalScale({c.facing, 1, 1});
        game.Step();
        float low = 360;
        float high = 0;
        float previous = Angle360(gun->Rotation());
        bool reachedBand = false;
        for (int i = 0; i < 60 * 30; ++i) {
            shooter->Shoot();
            game.Step();
            float a = Angle360(gun->Rotation());
            // Each frame turns the gun by 30 degrees per second of that frame, either way.
            float step = std::fabs(a - previous);
            if (step > 180) step = 360 - step;
            EXPECT_NEAR(step, 30.0f / 60.0f, 1e-3f);
            previous = a;
            if (a >= c.low - 1 && a <= c.high + 1) reachedBand = true;
            if (reachedBand && i > 60 * 15) {
                low = std::min(low, a);
                high = std::max(high, a);
            }
        }
        EXPECT_NEAR(low, c.low, 1);
        EXPECT_NEAR(high, c.high, 1);
        boss->SetActive(false);
    }
}

TEST_F(Boss1Test, ShootFiresAtOnceThenOncePerDelayAlongTheBarrel) {
    MakeBoss(false, 90);
    game.Step();
    shooter->Shoot();
    EXPECT_EQ(Bullets(), 1);
    for (int i = 0; i < 59; ++i) {
        game.Step();
        shooter->Shoot();
    }
    // One second of calls every frame at one bullet per 0.25 s: the first and three more.
    EXPECT_EQ(Bullets(), 4);

    // Facing +x the gun at 90 degrees fires level toward +x (the bullet's (-1, 0) turned by
    // 90 + 90).
    engine::SceneObject* first = nullptr;
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() == "BossBullet") {
            first = root;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    engine::Vec2 v = first->GetComponent<engine::Body2D>()->Velocity();
    EXPECT_NEAR(v.x, 10, 0.2f);
    EXPECT_NEAR(v.y, 0, 0.2f);
}

TEST_F(Boss1Test, TheLoopRunsWalkChargeShootCooldownByTimeOnceTheHeroIsSeen) {
    MakeBoss(true);
    hero->SetActive(false);  // out of sight: the boss patrols
    game.StepSeconds(1);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_NE(boss->GetComponent<engine::Body2D>()->Velocity().x, 0);

    hero->SetActive(true);
    game.StepSeconds(0.2f);
    EXPECT_TRUE(anim->IsInState("Charge"));
    engine::Ref<engine::SceneObject> marker = boss->FindChild("Boss1Alert");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_NEAR(marker->Position().y, boss->Position().y + 4.3f, 1e-3f);

    auto* charge = anim->GetHook<DetectChargeScriptAnim>("Charge");
    auto* shoot = anim->GetHook<BOSS1ShootScriptAnim>("Shoot");
    auto* rest = anim->GetHook<BOSS1CoolDownScriptAnim>("Cooldown");
    ASSERT_NE(charge, nullptr);
    ASSERT_NE(shoot, nullptr);
    ASSERT_NE(rest, nullptr);
    game.StepSeconds(charge->chargeTime + 0.1f);
    EXPECT_TRUE(anim->IsInState("Shoot"));
    EXPECT_EQ(marker, nullptr);  // hidden, and as a spawned copy, reclaimed
    EXPECT_GT(Bullets(), 0);

    // The hero leaves; the loop goes on by time alone.
    hero->SetActive(false);
    game.StepSeconds(shoot->shootTime);
    EXPECT_TRUE(anim->IsInState("Cooldown"));
    game.StepSeconds(rest->coolDownTime + 0.1f);
    EXPECT_TRUE(anim->IsInState("Walk"));

    // A second visit of Charge shows a marker of its own.
    hero->SetActive(true);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(anim->IsInState("Charge"));
    engine::SceneObject* second = boss->FindChild("Boss1Alert");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ActiveSelf());
}

// The shipped boss in the first level: it patrols, sees the hero, fires at him and hurts him,
// and dies under his fire like any boss.
TEST(Boss1InLevel, FightsTheHeroAndCanBeShotDead) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& level = game.LoadLevelWithoutWaves("Level01");
    engine::SceneObject* hero = level.FindByName("Hero");
    auto* heroHealth = hero->GetComponent<PlayerHealth>();
    engine::SceneObject* boss =
        level.Spawn(game.runtime.GetTemplate("Boss1"), hero->Position() + engine::Vec3{9, 0.5f}, 0,
                    level.FindByName("Enemies"));
    auto* anim = boss->GetComponent<engine::AnimController>();
    const float full = heroHealth->health;
    bool shot = false;
    for (int i = 0; i < 60 * 15 && !shot; ++i) {
        game.Step();
        shot = anim->IsInState("Shoot");
    }
    ASSERT_TRUE(shot);
    game.StepSeconds(3);
    EXPECT_LT(heroHealth->health, full);

    boss->GetComponent<BOSSHealth>()->health = 0;
    engine::Ref<engine::SceneObject> dying = boss;  // reclaimed once it is inactive
    game.StepSeconds(5);
    EXPECT_TRUE(!dying || !dying->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
