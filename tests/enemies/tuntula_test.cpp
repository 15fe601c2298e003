// The Tuntula: its hops, its side hits with their cool-down, hurting the hero it stands on,
// the stomp, and death by the hero's weapons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/test_health.hpp"
#include "enemies/tuntula_script.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body_2d.hpp"
#include "tests/enemies/enemy_rig.hpp"

namespace game::testing {
namespace {

using testing::EnemyRig;
using testing::GameFixture;
using testing::Gone;
using testing::StateOf;

// A Tuntula that stays where it is put: its hops have no speed.
const engine::Json kStill = {{"TuntulaScript", {{"jumpForceX", 0}, {"jumpForceY", 0}}}};

TEST(Tuntula, FirstHopsLeftThenTowardTheHeroOncePerJumpDelay) {
    GameFixture game;
    EnemyRig rig(game, {0, 0, 0});
    engine::Ref<engine::SceneObject> tuntula = rig.SpawnEnemy("Tuntula", {-8, 0});
    auto* body = tuntula->GetComponent<engine::Body2D>();
    struct Hop {
        int frame;
        float vx;
    };
    std::vector<Hop> hops;
    for (int frame = 1; frame <= 300; ++frame) {
        game.Step();
        // A frame tick that starts a hop leaves the body with the hop's own velocity.
        engine::Vec2 v = body->Velocity();
        if (v.y == 9 && (v.x == 3.5f || v.x == -3.5f)) hops.push_back({frame, v.x});
    }
    ASSERT_EQ(hops.size(), 4u);
    EXPECT_EQ(hops[0].frame, 1);
    EXPECT_EQ(hops[0].vx, -3.5f);  // the hero is to its right, but the first hop goes left
    for (std::size_t i = 1; i < hops.size(); ++i) {
        EXPECT_EQ(hops[i].vx, 3.5f);
        EXPECT_NEAR((hops[i].frame - hops[i - 1].frame) * GameFixture::kFrame, 1.6, 0.02);
    }
}

/// Steps frames until `done` holds (at most `frames`); physics queries see bodies where the
/// last physics step left them, so a placement shows in the first frame with a step.
template <class Done>
bool StepUntil(GameFixture& game, Done done, int frames = 10) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

// Both side rays see the hero: two hits in one frame tick, the right-hand throw last; the
// side rays then rest for 0.1 s, and the hero steers again 0.2 s after.
TEST(Tuntula, SideHitsAtMostOncePerTenthOfASecondButTwiceWhenBothSidesTouch) {
    GameFixture game;
    EnemyRig rig(game, {10, 0, 0});
    engine::Ref<engine::SceneObject> tuntula =
        rig.SpawnEnemy(rig.Variant("Tuntula", kStill), {0, 0});
    game.StepSeconds(0.5f);
    // Both ray origins inside the hero's capsule, 3 units to its right.
    tuntula->FindChild("LeftCheck")->SetLocalPosition({2.9f, 1, 0});
    tuntula->FindChild("RightCheck")->SetLocalPosition({3.1f, 1, 0});
    rig.hero->SetPosition({3, 0, 0});
    PlayerHealth& health = rig.Health();
    ASSERT_TRUE(StepUntil(game, [&] { return health.health < EnemyRig::kHeroHealth; }));
    EXPECT_FLOAT_EQ(health.health, EnemyRig::kHeroHealth - 2 * 10);
    EXPECT_EQ(rig.HeroBody().Velocity(), (engine::Vec2{7, 5}));  // the right-hand throw
    EXPECT_FALSE(rig.hero->GetComponent<PlayerMovement>()->canMove);

    // Held where the rays see him: nothing more for 0.1 s, then the next double hit.
    rig.PinHero();
    rig.HeroBody().SetGravityScale(0);
    rig.HeroBody().SetVelocity({0, 0});
    rig.hero->SetPosition({3, 0, 0});
    game.StepSeconds(0.06f);
    EXPECT_FLOAT_EQ(health.health, EnemyRig::kHeroHealth - 2 * 10);
    game.StepSeconds(0.06f);
    EXPECT_FLOAT_EQ(health.health, EnemyRig::kHeroHealth - 4 * 10);
    rig.hero->SetPosition({8, 0, 0});
    game.StepSeconds(0.25f);  // out of the second stun too
    EXPECT_TRUE(rig.hero->GetComponent<PlayerMovement>()->canMove);
}

// Standing on the hero it hurts him by the second of contact: the same loss on a 60 and on a
// 120 frames a second screen, and no more in a second than 40 % of his full health.
TEST(Tuntula, StandingOnTheHeroHurtsHimBySecondOfContactWhateverTheFrameRate) {
    for (int perSecond : {60, 120}) {
        SCOPED_TRACE(std::to_string(perSecond) + " frames a second");
        const float frame = 1.0f / static_cast<float>(perSecond);
        GameFixture game;
        EnemyRig rig(game, {0, 0, 0});
        rig.PinHero();
        game.StepSeconds(0.3f, frame);
        engine::Ref<engine::SceneObject> tuntula =
            rig.SpawnEnemy(rig.Variant("Tuntula", kStill), {0, 1.9f});  // on his head
        const float rate = tuntula->GetComponent<TuntulaScript>()->standDamageRate;
        EXPECT_GT(rate, 0);
        EXPECT_LE(rate, 0.4f * EnemyRig::kHeroHealth);
        engine::LogCapture log;
        game.Step(perSecond / 2, frame);
        EXPECT_EQ(log.Count("Woah"), perSecond / 2);  // every frame tick of the contact
        EXPECT_NEAR(EnemyRig::kHeroHealth - rig.Health().health, rate / 2, 1e-3f * rate);
        game.Step(perSecond / 2, frame);
        EXPECT_NEAR(EnemyRig::kHeroHealth - rig.Health().health, rate, 1e-3f * rate);
        EXPECT_EQ(StateOf(*tuntula->GetComponent<TuntulaScript>(), "canDamage"), true);

        // Off him, it stops.
        tuntula->SetPosition({5, 0, 0});
        const float left = rig.Health().health;
        game.Step(5, frame);
        EXPECT_EQ(log.Count("Woah"), perSecond);
        EXPECT_FLOAT_EQ(rig.Health().health, left);
    }
}

TEST(Tuntula, AStompKillsItAtOnceBouncesTheHeroAndDropsThreeCoins) {
    GameFixture game;
    EnemyRig rig(game, {10, 0, 0});
    rig.Spawn(game.runtime.GetTemplate("SoundManager"), {0, 0});
    engine::Ref<engine::SceneObject> tuntula =
        rig.SpawnEnemy(rig.Variant("Tuntula", kStill), {0, 0});
    game.StepSeconds(0.5f);
    rig.hero->SetPosition({0, 0.9f, 0});  // feet on its top
    auto* health = tuntula->GetComponent<TestHealth>();
    ASSERT_TRUE(StepUntil(game, [&] { return !health->isAlive; }));
    EXPECT_EQ(game.audio.PlayCount("TuntulaDie"), 1);
    EXPECT_EQ(rig.HeroBody().Velocity().y, 12);  // the template's killThrow
    EXPECT_EQ(rig.Count("Coin"), 3);
    EXPECT_EQ(rig.Count("TuntulaSplat"), 1);
    EXPECT_FALSE(tuntula->GetComponent<TestHealth>()->isAlive);

    // Nothing more from it: no damage where it would have hurt, no second coin drop.
    tuntula->FindChild("LeftCheck")->SetLocalPosition({2.9f, 1, 0});
    rig.hero->SetPosition({3, 0, 0});
    game.Step(10);
    EXPECT_FLOAT_EQ(rig.Health().health, EnemyRig::kHeroHealth);
    EXPECT_EQ(game.audio.PlayCount("TuntulaDie"), 1);
    // The end of its "Die" animation takes it out of the level, well before 5 s.
    rig.hero->SetPosition({10, 0, 0});
    game.StepSeconds(1.3f);
    EXPECT_TRUE(Gone(tuntula));
}

TEST(Tuntula, ShotDeadItDropsItsHealthsCoinsAndLeavesWithItsAnimation) {
    GameFixture game;
    EnemyRig rig(game, {10, 0, 0});
    engine::Ref<engine::SceneObject> tuntula = rig.SpawnEnemy(
        rig.Variant("Tuntula", {{"TestHealth", {{"coinAmountR1", 2}, {"coinAmountR2", 3}}}}),
        {0, 0});
    game.Step();
    tuntula->GetComponent<TestHealth>()->health = 0;
    game.Step();
    EXPECT_EQ(rig.Count("Coin"), 2);
    // Its own script runs on: it was not stomped.
    EXPECT_EQ(StateOf(*tuntula->GetComponent<TuntulaScript>(), "isAlive"), true);
    game.StepSeconds(1.3f);
    EXPECT_TRUE(Gone(tuntula));
}

}  // namespace
}  // namespace game::testing
