// The fourth boss: sight and patrol, the arm's charge-and-launch cycle its shoot state
// drives, and the homing glove that bursts into an explosion tagged "Glove".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bosses/boss4_script.hpp"
#include "bosses/boss4_shoot_script.hpp"
#include "bosses/boss_health.hpp"
#include "bosses/glove_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/player_health.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

constexpr int kHeroLayer = 9;
constexpr int kGroundLayer = 16;

// A boss on flat ground with its arm (worn glove, charge effect, launch point), its bar and a
// hero with health; the glove bursts into a plain explosion that hurts only as a glove's.
class Boss4Test : public ::testing::Test {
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
        hero->AddComponent<engine::Body2D>()->SetGravityScale(0);
        hero->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        heroHealth = hero->AddComponent<PlayerHealth>();
        heroHealth->maxHealth = 100;
        heroHealth->health = 100;

        game.runtime.Templates().Add("TestBlast", engine::Json::parse(R"({"object": {
            "name": "Blast", "components": [
            {"type": "Body2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 1},
            {"type": "MyExplosionScript", "disableTime": 100}]}})"));
        gloveTemplate = &game.runtime.Templates().Add("TestGlove", engine::Json::parse(R"({
            "object": {"name": "Glove", "components": [
            {"type": "Body2D", "gravityScale": 0, "fixedRotation": true, "canSleep": false},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
            {"type": "GloveScript", "rocketDisableTime": 5, "damageRandom1": 10,
             "damageRandom2": 11, "speed": 6, "explosionForce": 5,
             "explosionPrefab": "TestBlast", "explosionParticles": "ExplosionBlast",
             "rotationSpeed": 10}]}})"));
    }

    // The boss root at x = 0 facing +x, with or without its animation graph.
    void MakeBoss(bool withGraph) {
        engine::Json components = engine::Json::parse(R"([
            {"type": "Body2D", "fixedRotation": true, "canSleep": false},
            {"type": "BoxCollider2D", "size": [1.4, 3.4], "offset": [0, 1.7]},
            {"type": "BOSS4Script", "speed": 100, "changeDirTimeRandom1": 100,
             "changeDirTimeRandom2": 100, "changeDirTime": 100, "layerMask": [9, 16],
             "canMove": true, "bar": "BOSS4/Bar"}])");
        if (withGraph) components.push_back({{"type", "AnimController"}, {"graph", "boss4"}});
        engine::Json arm = engine::Json::parse(R"({"name": "Arm", "position": [0, 2.3],
            "components": [{"type": "BOSS4ShootScript", "layerMask": [9, 16],
              "glove": "TestGlove", "gloveON": "BOSS4/Arm/GloveOn",
              "chargeParticles": "BOSS4/Arm/Charge", "glovePos": "BOSS4/Arm/GlovePos"}],
            "children": [{"name": "GloveOn"}, {"name": "Charge", "active": false},
                         {"name": "GlovePos", "position": [1.5, 0]}]})");
        engine::Json doc = {{"object",
                             {{"name", "BOSS4"},
                              {"tag", "BOSS"},
                              {"layer", 21},
                              {"components", components},
                              {"children", {{{"name", "Bar"}}, arm}}}}};
        const engine::Template& prefab =
            game.runtime.Templates().Add("TestBoss4_" + std::to_string(++made), doc);
        boss = scene.Spawn(prefab, {0, 0});
        script = boss->GetComponent<BOSS4Script>();
        armObject = boss->FindChild("Arm");
        shooter = armObject->GetComponent<BOSS4ShootScript>();
        anim = boss->GetComponent<engine::AnimController>();
    }

    int Gloves() const {
        int count = 0;
        for (engine::SceneObject* root : scene.Roots()) {
            count += root->Name() == "Glove" && root->ActiveSelf();
        }
        return count;
    }

    GameFixture game;
    engine::Scene& scene = game.NewScene("Level04");
    const engine::Template* gloveTemplate = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* armObject = nullptr;
    BOSS4Script* script = nullptr;
    BOSS4ShootScript* shooter = nullptr;
    engine::AnimController* anim = nullptr;
    int made = 0;
};

TEST_F(Boss4Test, GloveIgnoresTheBossForAFifthOfASecondThenBurstsOnIt) {
    MakeBoss(false);
    hero->SetActive(false);  // nothing to steer toward: it sits inside the boss
    game.Step();
    engine::SceneObject* glove = scene.Spawn(*gloveTemplate, {0, 1.5f}, 0);
    engine::Ref<engine::SceneObject> ref = glove;
    // Its contact with the boss began at once and was let pass; it stays while the contact
    // goes on.
    game.StepSeconds(0.25f);
    EXPECT_TRUE(glove->ActiveSelf());
    // The boss steps out and back in: a contact that begins after the grace time bursts it.
    boss->SetPosition({5, 0, 0});
    game.Step(2);
    boss->SetPosition({0, 0, 0});
    game.StepSeconds(0.1f);
    EXPECT_EQ(ref, nullptr);  // burst and reclaimed
}

TEST_F(Boss4Test, GloveHomesOnTheHeroAndItsGloveExplosionHurtsHimByItsDrawnDamage) {
    hero->SetPosition({-6, 3, 0});
    engine::SceneObject* glove = scene.Spawn(*gloveTemplate, {0, 4}, 0);  // heading +x
    auto* script = glove->GetComponent<GloveScript>();
    game.Step();
    EXPECT_EQ(script->damage, 10);  // [10, 11)
    game.StepSeconds(3);
    EXPECT_FLOAT_EQ(heroHealth->health, 90);
    engine::SceneObject* blast = scene.FindByName("Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->CompareTag("Glove"));
    EXPECT_FLOAT_EQ(blast->GetComponent<MyExplosionScript>()->damage, 10);
    EXPECT_FLOAT_EQ(blast->GetComponent<MyExplosionScript>()->explosionForce, 5);
}

TEST_F(Boss4Test, GloveBurstsOnGroundAndLeavesUntouchedWithoutAHero) {
    // Flying into the ground: a burst where it lands, and the hero far off is not hurt.
    hero->SetPosition({40, 1, 0});
    scene.Spawn(*gloveTemplate, {0, 3}, -90)->GetComponent<GloveScript>()->rotationSpeed = 0;
    game.StepSeconds(1);
    EXPECT_NE(scene.FindByName("Blast"), nullptr);
    EXPECT_FLOAT_EQ(heroHealth->health, 100);

    // Without a hero it never steers, flies on as it was set off and goes after its time.
    hero->SetActive(false);
    engine::SceneObject* glove = scene.Spawn(*gloveTemplate, {0, 30}, 0);
    engine::Ref<engine::SceneObject> ref = glove;
    game.StepSeconds(1);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(glove->GetComponent<engine::Body2D>()->Velocity().x, 0);
    game.StepSeconds(4.1f);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(Boss4Test, ShootStateLaunchesAGloveEverySixSecondsAndAChargeOutlivesTheState) {
    MakeBoss(true);
    engine::LogCapture log;
    game.StepSeconds(0.1f);
    ASSERT_TRUE(anim->IsInState("Shoot"));
    EXPECT_FALSE(script->canMove);
    EXPECT_TRUE(boss->FindChild("Arm")->FindChild("Charge")->ActiveSelf());
    game.StepSeconds(2);
    EXPECT_EQ(log.Count("Shoot"), 1);
    EXPECT_FALSE(armObject->FindChild("GloveOn")->ActiveSelf());
    EXPECT_FALSE(armObject->FindChild("Charge")->ActiveSelf());
    game.StepSeconds(4);  // reloaded at 6 s, the next charge launches at 8 s
    EXPECT_TRUE(armObject->FindChild("GloveOn")->ActiveSelf());
    EXPECT_EQ(log.Count("Shoot"), 1);
    game.StepSeconds(2.1f);
    EXPECT_EQ(log.Count("Shoot"), 2);

    // A charge begun at 12 s still launches after the hero is lost at 12.5 s.
    game.StepSeconds(4);
    engine::SceneObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->SetLocalPosition({4, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 30});
    game.StepSeconds(0.1f);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_TRUE(script->canMove);
    EXPECT_FALSE(shooter->shooting);
    game.StepSeconds(2);
    EXPECT_EQ(log.Count("Shoot"), 3);
}

TEST_F(Boss4Test, ArmTurnsOnlyWhileItsRayReachesTheHero) {
    MakeBoss(false);
    shooter->shooting = true;
    hero->SetPosition({8, 1.3f, 0});  // level with the arm once raised by 1
    game.StepSeconds(1);
    // Pointing at the hero: the drawing hangs down at 0, so +x is 90.
    EXPECT_NEAR(std::remainder(armObject->Rotation() - 90, 360.0f), 0, 1);

    engine::SceneObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->SetLocalPosition({4, 1});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 30});
    float before = armObject->Rotation();
    hero->SetPosition({8, 8, 0});
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(armObject->Rotation(), before);
}

TEST_F(Boss4Test, FacesTheSeenHeroAndPatrolTurnsOnlyWhileItMayWalk) {
    MakeBoss(false);
    hero->SetPosition({-8, 1, 0});
    game.Step(3);
    EXPECT_EQ(boss->LocalScale().x, -1);

    // Unseen: a turn, and the next one only if the boss may walk.
    hero->SetActive(false);
    script->playerDetected = false;
    script->changeDirTimeRandom1 = script->changeDirTimeRandom2 = 0.5f;
    script->StartRoutine(script->ChangeDir(0));
    game.Step();
    EXPECT_EQ(boss->LocalScale().x, 1);
    EXPECT_EQ(boss->FindChild("Bar")->LocalScale().x, -1);
    script->canMove = false;
    game.StepSeconds(0.55f);
    EXPECT_EQ(boss->LocalScale().x, -1);  // the chain's second turn, which ends it
    game.StepSeconds(1);
    EXPECT_EQ(boss->LocalScale().x, -1);
}

// The shipped boss in the first level: it stops, aims and launches its glove at the hero,
// whose explosion hurts him, and it dies like any boss.
TEST(Boss4InLevel, GloveHurtsTheHeroAndTheBossDiesAtZeroHealth) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& level = game.LoadLevelWithoutWaves("Level01");
    engine::SceneObject* hero = level.FindByName("Hero");
    auto* heroHealth = hero->GetComponent<PlayerHealth>();
    engine::SceneObject* boss =
        level.Spawn(game.runtime.GetTemplate("Boss4"), hero->Position() + engine::Vec3{8, 0.5f}, 0,
                    level.FindByName("Enemies"));
    ASSERT_TRUE(boss->CompareTag("BOSS"));
    const float full = heroHealth->health;
    for (int i = 0; i < 60 * 20 && heroHealth->health >= full; ++i) game.Step();
    EXPECT_LT(heroHealth->health, full);

    boss->GetComponent<BOSSHealth>()->health = 0;
    engine::Ref<engine::SceneObject> dying = boss;  // reclaimed once it is inactive
    game.StepSeconds(5);
    EXPECT_TRUE(!dying || !dying->ActiveSelf());
}

// The shipped glove flies on the bosses' shot layer: a khinkali and a coin in its way and a
// bullet of the hero's flying at it leave it whole, and it reaches the hero.
TEST(Boss4InLevel, AGlovePassesPickupsAndTheHerosBulletsAndReachesTheHero) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& level = game.LoadLevelWithoutWaves("Level01");
    engine::SceneObject* hero = level.FindByName("Hero");
    auto* heroHealth = hero->GetComponent<PlayerHealth>();
    game.StepSeconds(0.3f);
    const engine::Vec3 at = hero->Position();
    const float full = heroHealth->health;

    // The pickups held in the glove's path, at the height it flies at.
    std::vector<engine::SceneObject*> pickups;
    for (auto [name, dx] : {std::pair{"Khinkali", 3.0f}, std::pair{"Coin", 4.5f}}) {
        pickups.push_back(level.Spawn(game.runtime.GetTemplate(name), at + engine::Vec3{dx, 1}, 0));
    }
    game.Step();
    for (engine::SceneObject* pickup : pickups) {
        auto* body = pickup->GetComponent<engine::Body2D>();
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
        pickup->SetPosition(at + engine::Vec3{pickup == pickups[0] ? 3.0f : 4.5f, 1});
    }
    const auto* glove =  // heading -x
        level.Spawn(game.runtime.GetTemplate("Glove"), at + engine::Vec3{7, 1}, 180)
            ->GetComponent<GloveScript>();
    // Its damage bounds, read while it lives: its burst reclaims it.
    const auto leastDamage = glove->damageRandom1;
    const auto mostDamage = glove->damageRandom2;
    engine::SceneObject* bullet =
        level.Spawn(game.runtime.GetTemplate("YellowBullet"), at + engine::Vec3{1.5f, 1}, 0);
    bullet->GetComponent<engine::Body2D>()->SetVelocity({30, 0});

    for (int i = 0; i < 60 * 3 && heroHealth->health >= full; ++i) game.Step();
    // The glove's drawn damage, once.
    EXPECT_GE(full - heroHealth->health, leastDamage);
    EXPECT_LT(full - heroHealth->health, mostDamage);
}

// The shipped glove flies on the layer of a boss's own shots: past its fifth of a second of
// grace it bursts on the boss that launched it, as on anything else it meets.
TEST(Boss4InLevel, TheShippedGloveBurstsOnItsBossAfterItsGrace) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& level = game.LoadLevelWithoutWaves("Level01");
    level.FindByName("Hero")->SetActive(false);  // nothing to steer toward: it flies straight
    engine::SceneObject* boss =
        level.Spawn(game.runtime.GetTemplate("Boss4"), {10, 0.5f}, 0, level.FindByName("Enemies"));
    engine::Ref<engine::SceneObject> glove =
        level.Spawn(game.runtime.GetTemplate("Glove"), {-10, 8}, 0);  // high above the ground
    game.StepSeconds(0.3f);
    ASSERT_TRUE(glove && glove->ActiveSelf());
    glove->SetPosition(boss->Position() + engine::Vec3{0, 1.5f});
    game.StepSeconds(0.1f);
    EXPECT_TRUE(!glove || !glove->ActiveSelf());
}

}  // namespace
}  // namespace game
