// The walker base: stopping distance, facing, walking, ground sensing, hits and death.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/anim_controller.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "tests/enemies/walker_rig.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::WalkerRig;

constexpr float kStandY = WalkerRig::kStandY;

constexpr float kWalkSpeed = 150 * 0.02f;  // the template's speed times the physics step
// Ground friction takes this much off the walking speed within one physics step.
constexpr float kFrictionPerStep = 0.4f * 40 * 0.02f;

float Vx(engine::SceneObject* walker) {
    return walker->GetComponent<engine::Body2D>()->Velocity().x;
}
/// Whether the walker's last physics tick set its walking velocity in direction `sign`
/// (less what friction took in that step, if it stood on the ground).
void ExpectWalks(engine::SceneObject* walker, float sign) {
    float along = sign * Vx(walker);
    EXPECT_LE(along, kWalkSpeed + 1e-4f);
    EXPECT_GE(along, kWalkSpeed - kFrictionPerStep - 1e-4f);
}
void Collect(const engine::SceneObject& o, std::vector<engine::Collider2D*>& out) {
    for (engine::Collider2D* c : o.GetComponents<engine::Collider2D>()) out.push_back(c);
    for (const engine::SceneObject* child : o.Children()) Collect(*child, out);
}
std::vector<engine::Collider2D*> CollidersOf(const engine::SceneObject& o) {
    std::vector<engine::Collider2D*> out;
    Collect(o, out);
    return out;
}
bool Walking(engine::SceneObject* walker) {
    return walker->GetComponent<engine::AnimController>()->GetBool("Walking");
}

TEST(Walker, StopsInsideItsDistanceAndWalksAgainWhenTheHeroLeaves) {
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(
        rig.Variant({{"TestWalk", {{"distanceRange1", 3}, {"distanceRange2", 3}}}}), {8, kStandY});
    auto* walk = walker->GetComponent<TestWalk>();
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(walk->DistanceRange(), 3);
    ExpectWalks(walker, -1);
    EXPECT_TRUE(Walking(walker));
    EXPECT_EQ(walker->LocalScale().x, -1);

    // Walking while 3 or more away, standing from the first frame tick closer than 3.
    float before = walker->Position().x;
    while (!walk->inRange && game.runtime.GetTime().ScaledTime() < 5) {
        before = walker->Position().x;
        EXPECT_TRUE(walk->canMove);
        game.Step();
    }
    ASSERT_TRUE(walk->inRange);
    EXPECT_LT(walker->Position().x, 3);
    EXPECT_GE(before, 3 - 1e-4f);
    EXPECT_FALSE(walk->canMove);
    game.StepSeconds(1);
    EXPECT_TRUE(walk->inRange);
    EXPECT_FALSE(Walking(walker));
    EXPECT_NEAR(Vx(walker), 0, 1e-3);  // friction took the last walking speed away
    EXPECT_GT(walker->Position().x, 2.5f);

    // The hero jumps over it: it turns and follows.
    rig.hero->SetPosition({12, kStandY, 0});
    game.StepSeconds(0.1f);
    EXPECT_EQ(walker->LocalScale().x, 1);
    ExpectWalks(walker, 1);
    EXPECT_TRUE(Walking(walker));
}

TEST(Walker, StoppingDistanceIsDrawnOnceWithinItsBounds) {
    std::set<float> drawn;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        GameFixture game(seed);
        WalkerRig rig(game);
        engine::SceneObject* walker =
            rig.Spawn(rig.Variant({{"TestWalk", {{"distanceRange1", 2}, {"distanceRange2", 5}}}}),
                      {8, kStandY});
        game.Step();
        float range = walker->GetComponent<TestWalk>()->DistanceRange();
        EXPECT_GE(range, 2);
        EXPECT_LE(range, 5);
        walker->SetActive(false);
        walker->SetActive(true);
        game.StepSeconds(0.5f);
        EXPECT_EQ(walker->GetComponent<TestWalk>()->DistanceRange(), range);
        drawn.insert(range);
    }
    EXPECT_GT(drawn.size(), 15u);
}

// Facing and walking direction against the hero's x, with the body's velocity set by Walk.
TEST(Walker, FacesTheHeroAndKeepsItsFacingAtEqualX) {
    struct Case {
        float heroDx;     // hero x minus walker x
        float before;     // x scale before
        float after;      // x scale after
        float direction;  // of the walking velocity
    };
    const Case cases[] = {
        {-4, 1, -1, -1}, {4, -1, 1, 1}, {0, -1, -1, 1}, {0, 1, 1, 1}, {-4, -1, -1, -1}};
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(rig.Variant({}), {0, kStandY});
    auto* walk = walker->GetComponent<TestWalk>();
    game.StepSeconds(0.5f);
    for (const Case& c : cases) {
        walker->SetLocalScale({c.before, 1.5f, 1});
        engine::Vec3 at = walker->Position();
        rig.hero->SetPosition({at.x + c.heroDx, at.y + 20, 0});  // far: out of range
        walk->CheckRange();
        walk->ChangeDirections();
        walk->canMove = !walk->inRange;
        walk->Walk();
        EXPECT_EQ(walker->LocalScale(), (engine::Vec3{c.after, 1.5f, 1})) << c.heroDx;
        // Called outside a physics tick, the step is the frame's delta.
        EXPECT_FLOAT_EQ(Vx(walker), c.direction * 150 * GameFixture::kFrame) << c.heroDx;
    }
}

TEST(Walker, DiesOnItsNextFrameTickDropsCoinsAndGoesFiveSecondsLater) {
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(
        rig.Variant({{"TestHealth", {{"maxHealth", 5}, {"coinAmountR1", 3}, {"coinAmountR2", 3}}}}),
        {8, kStandY});
    auto* health = walker->GetComponent<TestHealth>();
    auto* walk = walker->GetComponent<TestWalk>();
    game.StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(health->health, 5);

    // A hit for 5 with a knock-back, as a bullet does it.
    health->health -= 5;
    health->DamageEffect(0.3f);
    walker->GetComponent<engine::Body2D>()->SetVelocity({4, 3});
    EXPECT_TRUE(health->isAlive);
    EXPECT_EQ(rig.Coins(), 0);
    game.Step();
    EXPECT_FALSE(health->isAlive);
    EXPECT_TRUE(walker->GetComponent<engine::AnimController>()->IsInState("Die"));
    EXPECT_FALSE(walk->canMove);
    auto* box = walker->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(box->Enabled());
    ASSERT_EQ(rig.Coins(), 3);
    for (engine::SceneObject* root : game.Scene().Roots()) {
        if (root->Name() == "Coin") {
            EXPECT_EQ(root->Position(), walker->Position());
        }
    }

    // Nothing of the corpse stays solid, in its own object or its children: it sinks through
    // the ground instead of standing on it and blocking. No more walking, one death only.
    std::vector<engine::Collider2D*> colliders = CollidersOf(*walker);
    EXPECT_GE(colliders.size(), 2u);
    for (engine::Collider2D* c : colliders)
        EXPECT_TRUE(!c->Enabled() || c->IsTrigger()) << c->Object().Name();
    engine::Ref<engine::SceneObject> ref(walker);
    game.StepSeconds(1);
    EXPECT_GE(Vx(walker), -1e-3f);
    EXPECT_TRUE(walker->GetComponent<engine::AnimController>()->IsInState("Die"));
    EXPECT_LT(walker->Position().y, -1);
    EXPECT_EQ(rig.Coins(), 3);

    game.StepSeconds(3.9f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(walker->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(ref);  // deactivated, then reclaimed by the scene
}

TEST(Walker, FallingOutOfTheLevelKillsWithACoinDrop) {
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(
        rig.Variant({{"TestHealth", {{"coinAmountR1", 2}, {"coinAmountR2", 2}}}}), {25, 3});
    auto* health = walker->GetComponent<TestHealth>();
    float lastY = walker->Position().y;
    while (health->isAlive && game.runtime.GetTime().ScaledTime() < 5) {
        lastY = walker->Position().y;
        game.Step();
    }
    ASSERT_FALSE(health->isAlive);
    EXPECT_FLOAT_EQ(health->health, health->maxHealth);
    EXPECT_LE(walker->Position().y, -5);
    EXPECT_GT(lastY, -5);
    ASSERT_EQ(rig.Coins(), 2);
    for (engine::SceneObject* root : game.Scene().Roots()) {
        if (root->Name() == "Coin") {
            EXPECT_LE(root->Position().y, -5);
        }
    }
}

TEST(Walker, CoinCountsExcludeTheUpperBound) {
    struct Case {
        int low, high;
        std::set<int> expected;
    };
    const Case cases[] = {{2, 5, {2, 3, 4}}, {3, 3, {3}}, {0, 1, {0}}};
    for (const Case& c : cases) {
        GameFixture game;
        WalkerRig rig(game);
        const engine::Template& prefab =
            rig.Variant({{"TestHealth", {{"coinAmountR1", c.low}, {"coinAmountR2", c.high}}}});
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            engine::SceneObject* walker = rig.Spawn(prefab, {float(i % 10) - 5, kStandY});
            seen.insert(walker->GetComponent<TestHealth>()->CoinAmount());
        }
        EXPECT_EQ(seen, c.expected) << c.low << ".." << c.high;
    }
}

TEST(Walker, AHitOutOfRangeStopsWalkingOnlyUntilTheNextFrameTick) {
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(rig.Variant({}), {15, kStandY});
    auto* walk = walker->GetComponent<TestWalk>();
    auto* health = walker->GetComponent<TestHealth>();
    auto* body = walker->GetComponent<engine::Body2D>();
    game.StepSeconds(0.5f);
    ExpectWalks(walker, -1);

    health->health -= 10;
    health->DamageEffect(0.3f);
    body->SetVelocity({6, 2});
    EXPECT_FALSE(walk->canMove);
    game.Step();  // the physics ticks of this frame keep the knock-back
    EXPECT_GT(body->Velocity().x, 5);
    EXPECT_TRUE(walk->canMove);  // rewritten by the frame tick
    game.Step();
    ExpectWalks(walker, -1);
    EXPECT_TRUE(health->isAlive);
}

TEST(Walker, ReportsGroundedTwoSecondsAfterLanding) {
    GameFixture game;
    WalkerRig rig(game);
    engine::SceneObject* walker = rig.Spawn(rig.Variant({}), {10, 4});
    auto* walk = walker->GetComponent<TestWalk>();
    double landed = -1;
    while (game.runtime.GetTime().ScaledTime() < 4) {
        game.Step();
        double now = game.runtime.GetTime().ScaledTime();
        if (landed < 0 && walker->Position().y < kStandY + 0.05f) landed = now;
        if (landed < 0 || now < landed + 1.8) {
            EXPECT_FALSE(walk->isGrounded) << now;
        }
        if (landed >= 0 && now > landed + 2.2) {
            EXPECT_TRUE(walk->isGrounded) << now;
        }
    }
    EXPECT_GE(landed, 0);

    // Stepping off the edge: the next landing re-arms the check, a check finding nothing
    // clears the flag at once.
    walk->groundedCoroutineWaiter = true;
    walker->SetPosition({10, 3, 0});
    game.Step();
    EXPECT_FALSE(walk->isGrounded);
}

}  // namespace
}  // namespace game::testing
