// The hero's projectiles from their real templates: how a bullet flies, what its hit does to
// each kind of target, when an unspent shot ends, and how a rocket bursts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/gun.hpp"
#include "projectiles/brul_bullet_script.hpp"
#include "projectiles/brul_yellow_bullet_script.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "shared/layers.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

constexpr float kPistolSpeed = 25;   // PistolBullet's speed, units per second
constexpr float kPistolImpact = 2;   // PistolBullet's knock-back speed
constexpr float kFlightAlongX = 90;  // a pistol round flies along its -y: turned 90°, +x
constexpr float kTargetHealth = 100;

struct ProjectileTest : ::testing::Test {
    GameFixture game;
    engine::Scene& scene = game.NewScene("Level01");

    // A still target two units high on `layer`, its middle at `at`.
    engine::SceneObject* Target(const std::string& tag, const char* layer, engine::Vec3 at,
                                bool walks) {
        engine::SceneObject* o = scene.CreateObject("Target");
        o->SetTag(tag);
        o->SetLayer(LayerNamed(game.runtime, layer));
        o->SetPosition(at);
        o->AddComponent<engine::Body2D>()->SetGravityScale(0);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        if (walks) o->AddComponent<TestWalk>()->groundCheck = o;  // its feet at its origin
        o->AddComponent<TestHealth>()->maxHealth = kTargetHealth;
        return o;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::SceneObject* root : scene.Roots())
            n += root->Name() == name && root->ActiveSelf();
        return n;
    }
};

TEST_F(ProjectileTest, APistolRoundFliesAlongItsAimAtItsSpeedAndEndsAfterFourSeconds) {
    engine::SceneObject* round =
        scene.Spawn(game.runtime.GetTemplate("PistolBullet"), {0, 5}, kFlightAlongX);
    engine::Ref<engine::SceneObject> ref(round);
    game.StepSeconds(1);
    EXPECT_NEAR(round->Position().x, kPistolSpeed, 0.5f);
    EXPECT_NEAR(round->Position().y, 5, 1e-3f);
    game.StepSeconds(2.9f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(round->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(ref && ref->ActiveSelf());
}

// What one round does to what it touches, by the target's layer, health and tag (a jumper is
// pushed sideways only).
struct HitCase {
    const char* what;
    const char* tag;
    const char* layer;
    bool walks;
    bool damaged;
    bool numbered;  // a floating damage number appears
    float pushUp;   // the target's vertical speed after the hit
};

class BulletHits : public ProjectileTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHits, DamageKnockBackAndTheNumberGoByLayerAndHealthAndTheRoundEndsOnAnyContact) {
    const HitCase& c = GetParam();
    engine::SceneObject* target = Target(c.tag, c.layer, {4, 5}, c.walks);
    game.Step();  // the target's start: full health
    engine::SceneObject* round =
        scene.Spawn(game.runtime.GetTemplate("PistolBullet"), {0, 5}, kFlightAlongX);
    int damage = round->GetComponent<BrulBulletScript>()->damage;
    EXPECT_GE(damage, 10);
    EXPECT_LT(damage, 15);
    // A spent round is reclaimed at the end of its frame: watch it through a handle.
    engine::Ref<engine::SceneObject> flying = round;
    float lastX = round->Position().x;
    for (int frame = 0; frame < 60 && flying && flying->ActiveSelf(); ++frame) {
        lastX = flying->Position().x;
        game.Step();
    }

    EXPECT_TRUE(!flying || !flying->ActiveSelf());
    EXPECT_LT(lastX, 4);  // ended at the target, not past it
    auto* health = target->GetComponent<TestHealth>();
    EXPECT_FLOAT_EQ(health->health, c.damaged ? kTargetHealth - damage : kTargetHealth);
    engine::Vec2 v = target->GetComponent<engine::Body2D>()->Velocity();
    EXPECT_NEAR(v.x, c.damaged ? kPistolImpact : 0, 1e-3f);  // pushed away from the shooter
    EXPECT_NEAR(v.y, c.pushUp, 1e-3f);
    EXPECT_EQ(Count("DamageText"), c.numbered ? 1 : 0);
    EXPECT_EQ(Count("PistolHit"), 1);  // the hit effect, whatever was hit
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BulletHits,
    ::testing::Values(
        HitCase{"gunman", "Gangsta", "Enemy", true, true, true, kPistolImpact},
        HitCase{"shooter", "Mavne", "Enemy", true, true, true, kPistolImpact},
        HitCase{"jumper", "Tuntula", "Enemy", false, true, true, 0},
        HitCase{"enemy of a new kind", "Untagged", "Enemy", false, true, true, kPistolImpact},
        HitCase{"ground", "Ground", "Ground", false, false, false, 0},
        HitCase{"enemy tag off the enemy layer", "Gangsta", "Default", true, false, false, 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(ProjectileTest, ARocketBurstsOnItsFirstContactAndEndsUnspentAfterItsTime) {
    engine::SceneObject* wall = Target("Ground", "Ground", {5, 5}, false);
    engine::SceneObject* rocket = scene.Spawn(game.runtime.GetTemplate("Rocket"), {0, 5}, 0);
    rocket->GetComponent<engine::Body2D>()->SetVelocity({16, 0});
    engine::Ref<engine::SceneObject> flying = rocket;  // reclaimed once spent
    for (int frame = 0; frame < 60 && flying && flying->ActiveSelf(); ++frame) game.Step();
    EXPECT_TRUE(!flying || !flying->ActiveSelf());
    ASSERT_EQ(Count("Explosion"), 1);
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() != "Explosion") continue;
        // Where its nose met the wall's face (x = 4.5), within a physics step's flight.
        EXPECT_GE(root->Position().x, 4.5f - 1.125f / 2);
        EXPECT_LT(root->Position().x, 4.5f);
        EXPECT_NE(root->GetComponent<MyExplosionScript>(), nullptr);
    }
    wall->SetActive(false);

    // One fired into the open sky: gone after rocketDisableTime, without a burst.
    engine::SceneObject* stray = scene.Spawn(game.runtime.GetTemplate("Rocket"), {0, 20}, 90);
    engine::Ref<engine::SceneObject> ref(stray);
    game.StepSeconds(3.9f);
    EXPECT_TRUE(ref && ref->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(ref && ref->ActiveSelf());
}

// An enemy's shot (TimedDeactivation) ends after its lifetime, and a copy switched off and on
// again gets a whole new one rather than the rest of the old.
TEST_F(ProjectileTest, AnEnemyShotEndsAfterItsLifetimeCountedFromEachActivation) {
    engine::SceneObject* shot = scene.Spawn(game.runtime.GetTemplate("GangstaBullet"), {0, 30}, 0);
    engine::Ref<engine::SceneObject> ref(shot);
    game.StepSeconds(1);
    shot->SetActive(false);
    shot->SetActive(true);
    double restarted = game.runtime.GetTime().ScaledTime();
    while (ref && ref->ActiveSelf() && game.runtime.GetTime().ScaledTime() < restarted + 30) {
        game.Step();
    }
    double lived = game.runtime.GetTime().ScaledTime() - restarted;
    EXPECT_GT(lived, 1.5);  // more than what was left of the first lifetime
}

// A rifle round takes its damage range and knock-back from the gun the hero holds when it is
// fired, so that changing weapons (and their upgrades) reaches the rounds.
TEST(RifleRounds, CarryTheHeldGunsValues) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& scene = game.runtime.LoadScene("Level01");
    engine::SceneObject* weapons = scene.FindByName("WeaponManager");
    ASSERT_NE(weapons, nullptr);
    for (const char* held : {"AK", "M4", "Shotgun"}) {
        SCOPED_TRACE(held);
        engine::SceneObject* gunObject = nullptr;
        for (engine::SceneObject* gun : weapons->Children()) {
            gun->SetActive(gun->Name() == held);
            if (gun->Name() == held) gunObject = gun;
        }
        const Gun& gun = *gunObject->GetComponent<Gun>();
        for (int shot = 0; shot < 20; ++shot) {
            engine::SceneObject* round =
                scene.Spawn(game.runtime.GetTemplate("YellowBullet"), {0, 30}, 0);
            const auto& script = *round->GetComponent<BrulYellowBulletScript>();
            EXPECT_FLOAT_EQ(script.speed, gun.speed);
            EXPECT_FLOAT_EQ(script.impactForce, gun.impactForce);
            EXPECT_GE(script.damage, gun.damagerandom1);
            EXPECT_LT(script.damage, gun.damagerandom2);
            round->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace game::testing
