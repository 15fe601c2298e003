// Aiming the hero's arm and firing the held weapon.
#include "player/player_shoot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "enemies/test_health.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "tests/player/hero_rig.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::AddBlock;
using testing::HeroParts;

// Counts the physics ticks of the frames it lives through.
class PhysicsTickCounter : public engine::Component {
  public:
    // Frame rate and tick rate need not match, so tests that speak of ticks count them here rather
    // than counting frames.
    void PhysicsTick() override { ++ticks; }
    // Never reset: callers note the value before and compare or subtract afterwards.
    int ticks = 0;
};

// Difference of two rotations the short way round, degrees.
float AngleGap(float a, float b) {
    // The remainder drops whole turns, then the smaller of the two ways round is taken, so the
    // result lies between 0 and 180. For 350 and 10 the difference is 340 and the gap 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Degrees counter-clockwise from the x axis: (0, 1) gives 90, (-1, 0) gives 180. The arm's own
// rotation for the same direction is 90 more, since its barrels point down at rotation 0.
float DirectionOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * engine::kRadToDeg;
}

// Each name is used as the object's name, as Gun::weapon.name, as the key in guns and as the word
// Hold compares, so the spellings must agree everywhere.
constexpr const char* kWeapons[] = {"AK", "M4", "Pistol", "Shotgun", "RPG", "M32"};

/// A floating hero (no gravity, feet at the origin) whose arm sits at (0, 1), holding the
/// weapon the test names, with six weapons that fire every 10 s unless told otherwise.
class ShootTest : public ::testing::Test {
  protected:
    // Must run first in a test: until then every pointer of the fixture except the scene is null.
    // The tune callback reaches only the gun of the weapon named in holding; the other five keep
    // the defaults.
    void Build(const std::string& holding, std::function<void(Gun&)> tune = {}) {
        enemies = scene.CreateObject("Enemies");
        testing::AddSoundManager(scene, {"ShootRifle", "Pistol", "RPGSHOOT", "M34"});
        hero = testing::AddHero(scene, {0, 0}, [&](HeroParts& p) {
            // Without gravity the hero stays where he was put, so the distances from the arm at
            // (0, 1) that the tests state remain exact.
            p.body->SetGravityScale(0);
            arm = scene.CreateObject("Arm", p.hero);
            arm->SetLocalPosition({0, 1});
            shoot = arm->AddComponent<PlayerShoot>();
            engine::SceneObject* hand = scene.CreateObject("WeaponManager", arm);
            hand->SetLocalPosition({0, -0.5f});
            // This quarter turn fixes the angle convention of all the tests. The muzzle, 1 along
            // the gun's x axis, ends up 1.5 below the arm's pivot, so arm rotation 0 aims down, 90
            // right, 180 up and -90 left; the direction of fire is the arm rotation minus 90.
            hand->SetLocalRotation(-90);  // barrels run down the arm
            weapons = hand->AddComponent<WeaponManager>();
            for (const char* name : kWeapons) {
                engine::SceneObject* held = scene.CreateObject(name, hand);
                held->SetActive(false);
                Gun* gun = held->AddComponent<Gun>();
                gun->weapon.name = name;
                gun->speed = 20;
                // Longer than any test here runs, so a gun with this delay fires at most once per
                // test and the bullets can be counted exactly.
                gun->delay = 10;
                gun->bulletPos = scene.CreateObject("Muzzle", held);
                gun->bulletPos->SetLocalPosition({1, 0});
                // Runs after the defaults are set, so that whatever the test changes is what
                // stays.
                if (tune && holding == name) tune(*gun);
                guns[name] = gun;
            }
            // Looked up by name among the hand's children, so this has to follow the loop that
            // creates them.
            weapons->AKsprite = hand->FindChild("AK");
            weapons->M4sprite = hand->FindChild("M4");
            weapons->Pistolsprite = hand->FindChild("Pistol");
            weapons->Shotgunsprite = hand->FindChild("Shotgun");
            weapons->RPGsprite = hand->FindChild("RPG");
            weapons->M32Sprite = hand->FindChild("M32");
            Hold(holding);
            engine::Runtime& rt = fx.runtime;
            shoot->yellowBullet = &rt.GetTemplate("YellowBullet");
            shoot->pistolBullet = &rt.GetTemplate("PistolBullet");
            shoot->rocket = &rt.GetTemplate("Rocket");
            shoot->M32Bullet = &rt.GetTemplate("M32Grenade");
            shoot->shootParticlesShotgun = &rt.GetTemplate("MuzzleFlashRifle");
            shoot->shootParticlesPistol = &rt.GetTemplate("MuzzleFlashPistol");
            // Holds the enemy and boss layers besides the ground, although the field's name speaks
            // of ground alone.
            shoot->groundLayer = {engine::LayerMask::Of(testing::kGroundLayer).bits |
                                  engine::LayerMask::Of(testing::kEnemyLayer).bits |
                                  engine::LayerMask::Of(testing::kBossLayer).bits};
            shootButton = scene.CreateObject("ShootButton");
            shootButtonLeft = scene.CreateObject("ShootButtonLeft");
            aimJoystick = scene.CreateObject("AimJoystick");
            aimJoystick->SetLocalPosition({200, 150});
            // A child of the joystick, so its local position is the knob's offset from the centre,
            // which is what the manual aim test moves.
            aimKnob = scene.CreateObject("Knob", aimJoystick);
            shoot->shootButton = shootButton;
            shoot->shootButtonLeft = shootButtonLeft;
            shoot->aimJoystick = aimJoystick;
            shoot->aimHandle = aimKnob;
        });
        counter = scene.CreateObject("Counter")->AddComponent<PhysicsTickCounter>();
        fx.Step(2);  // the held weapon is shown and taken up
    }
    // Writes all six flags, so at most one is ever set; a name that is not in the list, such as
    // the empty one, leaves nothing held. The arm reacts only as frames run, so callers step
    // afterwards.
    void Hold(const std::string& name) {
        weapons->holdingAK = name == "AK";
        weapons->holdingM4 = name == "M4";
        weapons->holdingPistol = name == "Pistol";
        weapons->holdingShotgun = name == "Shotgun";
        weapons->holdingRPG = name == "RPG";
        weapons->holdingM32 = name == "M32";
    }
    // The parent stands at the origin, so the position given is also the world position. Distances
    // in the tests are measured from the arm at (0, 1), not from the hero's feet.
    engine::SceneObject* AddEnemy(const std::string& name, engine::Vec2 at,
                                  const std::string& tag = "Gangsta") {
        bool boss = tag == "BOSS";
        engine::SceneObject* enemy = scene.CreateObject(name, enemies);
        // Kept inactive until the tag, layer, collider and health are all there, so no search can
        // meet a half-built enemy.
        enemy->SetActive(false);
        enemy->SetTag(tag);
        enemy->SetLayer(boss ? testing::kBossLayer : testing::kEnemyLayer);
        enemy->SetLocalPosition({at.x, at.y});
        enemy->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        // The boss gets no TestHealth and must be targeted without one; an ordinary enemy without
        // it counts as not alive.
        if (!boss) {
            auto* health = enemy->AddComponent<TestHealth>();
            health->maxHealth = 100;
            health->health = 100;
        }
        enemy->SetActive(true);
        return enemy;
    }
    /// Fire held: the button and the finger on it.
    void HoldFire() {
        // Both halves are needed: a pressed button without a pointer down turns the arm but fires
        // nothing.
        fx.runtime.Input().SetPointer(true, {1200, 100});
        shoot->PlayerAimTouch();
    }
    /// The button held without a finger until the arm has turned, then the finger too: the
    /// first shot leaves along the settled aim.
    void AimThenFire() {
        shoot->PlayerAimTouch();
        // Each tick leaves six tenths of the remaining angle. Half a second holds more than ten
        // ticks, and after ten of them less than one hundredth of the turn is left.
        fx.StepSeconds(0.5f);
        fx.runtime.Input().SetPointer(true, {1200, 100});
    }
    /// Runs frames until one physics tick has passed.
    void StepOneTick() {
        // A single frame may pass without a tick, hence the loop. It ends only because the counter
        // object stays active.
        int before = counter->ticks;
        while (counter->ticks == before) fx.Step();
    }
    void ReleaseFire() {
        fx.runtime.Input().SetPointer(false, {1200, 100});
        shoot->PlayerAimTouchDone();
    }
    std::vector<engine::SceneObject*> Spawned(const std::string& name) const {
        std::vector<engine::SceneObject*> found;
        // Only active root objects are searched. That leaves out the guns in the hand, one of
        // which is also called Pistol, and anything switched off.
        for (auto* root : scene.Roots()) {
            if (root->Name() == name && root->ActiveSelf()) found.push_back(root);
        }
        return found;
    }

    // Has to be declared before scene, whose initializer calls NewScene on it; members are
    // initialized in the order they are declared.
    testing::GameFixture fx;
    engine::Scene& scene = fx.NewScene();
    engine::SceneObject* enemies = nullptr;
    HeroParts hero;
    engine::SceneObject* arm = nullptr;
    PlayerShoot* shoot = nullptr;
    WeaponManager* weapons = nullptr;
    std::map<std::string, Gun*> guns;
    engine::SceneObject *shootButton = nullptr, *shootButtonLeft = nullptr;
    engine::SceneObject *aimJoystick = nullptr, *aimKnob = nullptr;
    PhysicsTickCounter* counter = nullptr;
};

TEST_F(ShootTest, NearestVisibleEnemyIsChosenAndReplacedOnlyByACloserOne) {
    Build("AK");
    engine::SceneObject* near = AddEnemy("Near", {3, 1});
    AddEnemy("Far", {-4, 1});  // listed later, farther: never replaces
    HoldFire();
    fx.StepSeconds(0.5f);
    EXPECT_EQ(shoot->enemyTarget.Get(), near);
    EXPECT_FLOAT_EQ(shoot->distanceToTarget, 3);
    // The enemy is level with the arm, direction 0, and the arm's rotation is 90 more than that.
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 90), 0.01f);

    // 2 from the arm, against 3 for the present target.
    engine::SceneObject* closer = AddEnemy("Closer", {0, 3});
    fx.StepSeconds(0.5f);
    EXPECT_EQ(shoot->enemyTarget.Get(), closer);
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 180), 0.01f);  // straight up

    // Moving away does not lose the target: only a closer enemy takes over.
    closer->SetLocalPosition({0, 6});
    fx.StepSeconds(0.3f);
    // The target is now 5 away and Near only 3, yet it is kept: a rival has to beat the distance
    // at which the target was chosen, 2, not the present one.
    EXPECT_EQ(shoot->enemyTarget.Get(), closer);
}

TEST_F(ShootTest, AWallBetweenHidesAnEnemyUntilItIsGone) {
    Build("AK");
    // The last two numbers are half sizes: the wall covers x from 1.5 to 2.5 and y from -2 to 10,
    // across the level line from the arm to the enemy.
    engine::SceneObject* wall = AddBlock(scene, "Wall", 2, 4, 0.5f, 6);
    engine::SceneObject* enemy = AddEnemy("Behind", {5, 1});
    HoldFire();
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), nullptr);

    wall->SetActive(false);
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), enemy);
}

// The search tries the enemies nearest first and stops at the first one in sight; the choice
// is the one a ray to every enemy in turn makes: the nearest visible, the first of equals.
TEST_F(ShootTest, InACrowdTheNearestVisibleAndTheFirstOfEqualsIsChosen) {
    Build("AK");
    AddBlock(scene, "Wall", 1.2f, 3, 0.2f, 4);  // hides what is right of the arm
    // At 2 units the nearest of all, so it would win if sight were not checked.
    AddEnemy("Hidden", {2, 1});
    for (int i = 0; i < 40; ++i) {  // a crowd farther off on the left, four rows of ten
        const int column = i % 10;
        const int row = i / 10;
        AddEnemy("Crowd" + std::to_string(i),
                 {-4.5f - 0.1f * static_cast<float>(column), 1 + 0.3f * static_cast<float>(row)});
    }
    // Everyone is placed before the first frame with fire held, so the choice between the two at
    // distance 3 falls to their order in the list.
    engine::SceneObject* first = AddEnemy("Above", {0, 4});  // 3 up
    AddEnemy("Left", {-3, 1});                               // 3 left: as near, listed later
    HoldFire();
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), first);
    EXPECT_FLOAT_EQ(shoot->distanceToTarget, 3);
}

TEST_F(ShootTest, EnemiesOutOfSightRangeOrDeadAreNotChosen) {
    Build("AK");
    // The underside of its box is at 11.1, which is 10.1 above the arm.
    AddEnemy("TooFar", {0, 11.6f});  // nothing in between: the sight ray ends short of it
    engine::SceneObject* dead = AddEnemy("Dead", {2, 1});
    dead->GetComponent<TestHealth>()->isAlive = false;
    engine::SceneObject* inactive = AddEnemy("Gone", {-2, 1});
    inactive->SetActive(false);
    HoldFire();
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), nullptr);
}

// What the arm keeps from step to step (the held gun, each enemy's health) is looked up
// again when it changes: a weapon switch, an enemy that gains its health, one that is
// destroyed and replaced.
TEST_F(ShootTest, WhatTheArmKeepsFollowsTheWeaponAndTheEnemies) {
    Build("AK");
    // Starts with a weapon other than the one held, so every round is a real switch. The second
    // frame is for the gun, which is checked after the controls have had a frame to change.
    for (const char* name : {"Pistol", "RPG", "AK", "Shotgun", "M32", "M4"}) {
        Hold(name);
        fx.Step(2);
        EXPECT_EQ(shoot->gun.Get(), guns[name]) << name;
    }
    Hold("AK");
    fx.Step(2);

    // Built by hand because AddEnemy would give it health at once. It stands in plain sight at 3
    // units, so the missing health alone keeps it from being chosen.
    engine::SceneObject* late = scene.CreateObject("Late", enemies);
    late->SetTag("Gangsta");
    late->SetLayer(testing::kEnemyLayer);
    late->SetLocalPosition({3, 1});
    late->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    HoldFire();
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), nullptr) << "no health: not alive";
    auto* health = late->AddComponent<TestHealth>();
    health->maxHealth = 100;
    health->health = 100;
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), late);

    // Dead for a while before it is destroyed, so the last thing the arm saw of it was a dead
    // enemy. Next then stands alone under the same parent and must be judged by its own health.
    health->isAlive = false;
    fx.StepSeconds(0.3f);
    scene.Destroy(late);
    fx.Step();
    engine::SceneObject* next = AddEnemy("Next", {2, 1});
    fx.StepSeconds(0.3f);
    EXPECT_EQ(shoot->enemyTarget.Get(), next);
}

TEST_F(ShootTest, TheBossIsAimedOneAndAHalfUnitsAboveItsPosition) {
    Build("AK");
    engine::SceneObject* boss = AddEnemy("Boss", {6, 0}, "BOSS");
    HoldFire();
    fx.StepSeconds(1);
    EXPECT_EQ(shoot->enemyTarget.Get(), boss);
    // From the arm to (6, 1.5) is (6, 0.5), about 4.8 degrees, so the arm settles near 94.8. Aimed
    // at the boss's position itself it would be near 80.5.
    float expected = DirectionOf(engine::Vec2{6, 1.5f} - engine::Vec2{0, 1}) + 90;
    EXPECT_LT(AngleGap(shoot->ArmRotation(), expected), 0.01f);
}

TEST_F(ShootTest, AKilledTargetIsFiredPastAndAnyVisibleEnemyMayFollowIt) {
    Build("AK");
    engine::SceneObject* first = AddEnemy("First", {0, 3});
    HoldFire();
    fx.StepSeconds(0.5f);
    ASSERT_EQ(shoot->enemyTarget.Get(), first);
    // 5 away against 2 for the first, so it cannot take over while the first lives. Being chosen
    // after the kill shows that the old distance no longer counts.
    engine::SceneObject* farther = AddEnemy("Farther", {5, 1});

    first->GetComponent<TestHealth>()->isAlive = false;
    fx.StepSeconds(0.5f);
    EXPECT_EQ(shoot->enemyTarget.Get(), farther);
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 90), 0.01f);
}

// look is 1 for right and -1 for left; the expected value is the arm's rotation, not the direction
// of fire.
struct FacingCase {
    float look;
    float expectRotation;
};

class AheadTest : public ShootTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(AheadTest, WithoutATargetTheArmAimsAndFiresStraightAhead) {
    const FacingCase& c = GetParam();
    // No spread, so the bullet's velocity can be compared exactly with the gun's speed of 20.
    Build("AK", [](Gun& gun) { gun.recoil = 0; });
    hero.movement->ChangeDirections(c.look);
    AimThenFire();
    fx.StepSeconds(0.1f);
    EXPECT_LT(AngleGap(shoot->ArmRotation(), c.expectRotation), 0.01f);

    // The gun is drawn pointing that way and the shots leave from its muzzle along it.
    engine::Vec2 muzzle = shoot->bulletPos->Position().XY() - arm->Position().XY();
    // Multiplying by the facing turns left into positive, so one check serves both cases.
    EXPECT_GT(muzzle.x * c.look, 0.5f);
    auto bullets = Spawned("YellowBullet");
    ASSERT_EQ(bullets.size(), 1u);
    engine::Vec2 v = bullets[0]->GetComponent<engine::Body2D>()->Velocity();
    EXPECT_NEAR(v.x, 20 * c.look, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_GT((bullets[0]->Position().x - arm->Position().x) * c.look, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Facing, AheadTest,
                         ::testing::Values(FacingCase{1, 90}, FacingCase{-1, -90}),
                         [](const auto& info) {
                             return std::string(info.param.look > 0 ? "Right" : "Left");
                         });

TEST_F(ShootTest, ReleasingFireLowersTheArmAndResetsTheChoiceDistance) {
    Build("AK");
    AddEnemy("Enemy", {3, 1});
    HoldFire();
    fx.StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(shoot->distanceToTarget, 3);
    ReleaseFire();
    // Checked before another frame runs, because the next search writes the enemy's real distance
    // again.
    EXPECT_FLOAT_EQ(shoot->distanceToTarget, 100);
    EXPECT_FALSE(shoot->shootTouching);
    // The search goes on with the button up: the same enemy is chosen anew.
    fx.StepSeconds(1);
    // Choosing and aiming are separate: the enemy is chosen at distance 3 while the arm hangs at
    // 0.
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 0), 0.01f);
    EXPECT_FLOAT_EQ(shoot->distanceToTarget, 3);
}

struct TurnCase {
    float from, goalAhead, expectAfterOneTick;
};

class TurnTest : public ShootTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, EachTickTurnsFourTenthsOfTheShortWay) {
    const TurnCase& c = GetParam();
    Build("AK");
    // No enemy is added, so the arm turns towards its straight-ahead goal; replacing that goal
    // lets the test pick any angle.
    shoot->aimingRIght = c.goalAhead;
    shoot->SetArmRotation(c.from);
    HoldFire();
    StepOneTick();
    EXPECT_LT(AngleGap(shoot->ArmRotation(), c.expectAfterOneTick), 1e-3f);
}

// The step is 0.4 of the signed short way. From 350 to 10 that way is +20, so 8 more gives 358;
// from 10 to 350 it is -20, giving 2. The exact half turn from 90 to 270 goes upwards: 90 + 72 =
// 162.
INSTANTIATE_TEST_SUITE_P(Turns, TurnTest,
                         ::testing::Values(TurnCase{0, 90, 36}, TurnCase{350, 10, 358},
                                           TurnCase{10, 350, 2}, TurnCase{90, 270, 162}));

TEST_F(ShootTest, ShotgunFiresThreeSpreadBulletsWithOneCue) {
    Build("Shotgun", [](Gun& gun) { gun.recoil = 10; });
    AimThenFire();
    StepOneTick();
    auto bullets = Spawned("YellowBullet");
    ASSERT_EQ(bullets.size(), 3u);
    EXPECT_EQ(fx.audio.PlayCount("ShootRifle"), 1);
    EXPECT_EQ(Spawned("MuzzleFlashRifle").size(), 1u);
    // Yellow bullets are turned to the direction of fire, which is the arm's rotation less 90.
    float aim = shoot->ArmRotation() - 90;
    std::vector<float> offsets;
    for (auto* b : bullets) {
        // Brings the difference into -180 to 180 with its sign, so a bullet at 359 with an aim of
        // 1 reads as -2, not 358.
        float spread = std::remainder(b->Rotation() - aim, 360.0f);
        EXPECT_LE(std::fabs(spread), 10.0f + 1e-3f);
        engine::Vec2 v = b->GetComponent<engine::Body2D>()->Velocity();
        EXPECT_LT(AngleGap(DirectionOf(v), b->Rotation()), 1e-2f);  // flies along its x axis
        offsets.push_back(spread);
    }
    // Fails only when all three are equal, which would mean one spread was used for the whole
    // shot.
    EXPECT_FALSE(offsets[0] == offsets[1] && offsets[1] == offsets[2]);
}

TEST_F(ShootTest, AnUpgradedNegativeRecoilStillSpreadsBothWays) {
    Build("AK", [](Gun& gun) {
        gun.recoil = -4;
        // Short enough to collect many shots in three seconds; the spread can only be judged over
        // a crowd of them.
        gun.delay = 0.02f;
    });
    AimThenFire();
    fx.StepSeconds(3);
    auto bullets = Spawned("YellowBullet");
    ASSERT_GT(bullets.size(), 40u);
    float aim = shoot->ArmRotation() - 90;
    // Both start at 0 and only move outwards, so a spread to one side alone would leave one of
    // them at 0 and fail.
    float low = 0, high = 0;
    for (auto* b : bullets) {
        float spread = std::remainder(b->Rotation() - aim, 360.0f);
        low = std::min(low, spread);
        high = std::max(high, spread);
    }
    EXPECT_LT(low, -2);
    EXPECT_GT(high, 2);
    EXPECT_GE(low, -4 - 1e-3f);
    EXPECT_LE(high, 4 + 1e-3f);
}

TEST_F(ShootTest, TheGateReopensAfterTheDelayOfTheWeaponThatFired) {
    Build("AK", [](Gun& gun) { gun.delay = 0.5f; });
    HoldFire();
    fx.StepSeconds(0.1f);
    EXPECT_EQ(Spawned("YellowBullet").size(), 1u);
    EXPECT_FALSE(shoot->canShoot);
    Hold("M4");  // the M4 waits 10 s, but the AK's wait is already running
    // The AK's half second ends within this step, so the M4 fires the second bullet. Its own 10 s
    // then begin, which is why two more seconds add nothing.
    fx.StepSeconds(0.5f);
    EXPECT_EQ(Spawned("YellowBullet").size(), 2u);
    fx.StepSeconds(2);
    EXPECT_EQ(Spawned("YellowBullet").size(), 2u);
}

TEST_F(ShootTest, AHeldButtonFiresOnlyWhileThePrimaryPointerIsDown) {
    Build("AK");
    shoot->PlayerAimTouch();  // the button, without a finger held
    fx.StepSeconds(0.2f);
    EXPECT_TRUE(Spawned("YellowBullet").empty());
    // The gate is still open: a press without a finger does not use up the delay.
    EXPECT_TRUE(shoot->canShoot);
    fx.runtime.Input().AddVirtualHold(1);  // a scripted press of the button
    fx.StepSeconds(0.1f);
    EXPECT_EQ(Spawned("YellowBullet").size(), 1u);
    // Takes back the hold added above, so the adds and removals balance.
    fx.runtime.Input().AddVirtualHold(-1);
}

TEST_F(ShootTest, TheM32WritesYoOnEveryTickItIsHeldEvenWithTheGateShut) {
    Build("M32");
    HoldFire();
    engine::LogCapture log;
    // Read before any frame has run with the log open, so ticks and log lines cover the same span.
    int before = counter->ticks;
    fx.StepSeconds(0.5f);
    int ticks = counter->ticks - before;
    ASSERT_GT(ticks, 10);
    EXPECT_EQ(log.Count("Yo"), ticks);
    EXPECT_EQ(Spawned("M32Grenade").size(), 1u);
    EXPECT_EQ(fx.audio.PlayCount("M34"), 1);
    EXPECT_EQ(log.Count("MustShoot"), 0);
}

TEST_F(ShootTest, TheRocketFliesAlongTheArmWithoutSpread) {
    // A wide spread that would show clearly in the checks below if the rocket used it.
    Build("RPG", [](Gun& gun) { gun.recoil = 30; });
    // Rotation 135 less 90 means a flight at 45 degrees.
    shoot->SetArmRotation(135);
    HoldFire();
    engine::LogCapture log;
    fx.StepSeconds(0.1f);
    auto rockets = Spawned("Rocket");
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(log.Count("MustShoot"), 1);
    EXPECT_EQ(fx.audio.PlayCount("RPGSHOOT"), 1);
    EXPECT_LT(AngleGap(rockets[0]->Rotation(), 45), 1e-3f);  // manual aim keeps the arm still
    engine::Vec2 v = rockets[0]->GetComponent<engine::Body2D>()->Velocity();
    EXPECT_NEAR(v.Length(), 20, 1e-3f);
    EXPECT_LT(AngleGap(DirectionOf(v), 45), 1e-2f);
}

TEST_F(ShootTest, ThePistolRoundTakesTheArmRotationAndItsOwnFlash) {
    Build("Pistol");
    AimThenFire();
    StepOneTick();
    auto rounds = Spawned("PistolBullet");
    ASSERT_EQ(rounds.size(), 1u);
    // Unlike the yellow bullets, the round is turned to the arm's rotation itself, without the 90
    // taken off.
    EXPECT_LT(AngleGap(rounds[0]->Rotation(), shoot->ArmRotation()), 1e-3f);
    EXPECT_EQ(Spawned("MuzzleFlashPistol").size(), 1u);
    EXPECT_EQ(fx.audio.PlayCount("Pistol"), 1);
}

TEST_F(ShootTest, ChangingTheWeaponSwapsTheControlsOnTheNextFrame) {
    Build("AK");
    EXPECT_TRUE(shoot->autoAim);
    EXPECT_TRUE(shootButton->ActiveSelf());
    EXPECT_FALSE(shootButtonLeft->ActiveSelf());
    EXPECT_FALSE(aimJoystick->ActiveSelf());

    Hold("RPG");
    fx.Step();
    EXPECT_FALSE(shoot->autoAim);
    EXPECT_FALSE(shootButton->ActiveSelf());
    EXPECT_TRUE(shootButtonLeft->ActiveSelf());
    EXPECT_TRUE(aimJoystick->ActiveSelf());
    fx.Step();
    EXPECT_EQ(shoot->gun.Get(), guns["RPG"]);

    // Clears every flag, so no weapon is there to decide the mode and the last gun is kept as
    // well.
    Hold("");  // nothing held: the mode stays
    fx.Step();
    EXPECT_FALSE(shoot->autoAim);
    EXPECT_EQ(shoot->gun.Get(), guns["RPG"]);
}

TEST_F(ShootTest, ManualAimFollowsTheKnobAndKeepsItsRotationWhenLetGo) {
    Build("M32");
    // Equal offsets give a direction of 45, so the arm settles at 135. Fire is not held here: the
    // knob alone turns the arm.
    aimKnob->SetLocalPosition({30, 30});
    fx.StepSeconds(1);
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 135), 0.01f);
    // A centred knob has no direction. Read as an angle it would be 0 and swing the arm to 90, so
    // the old rotation must be kept instead.
    aimKnob->SetLocalPosition({0, 0});
    fx.StepSeconds(0.5f);
    EXPECT_LT(AngleGap(shoot->ArmRotation(), 135), 0.01f);
}

}  // namespace
}  // namespace game::testing
