// Ray casts and circle overlaps: closest hit, masks, triggers, unlimited length, misses, rays
// that start inside colliders, rays that ignore their own body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/edge_collider_2d.hpp"
#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

using engine::LayerMask;
using engine::QueryTriggers;
using engine::Vec2;

// Along +x from the origin: a trigger, a box on the "Ignore Raycast" layer, an enemy, the
// ground, and a far wall.
class RayCastQueries : public PhysicsRig {
  protected:
    // The objects are placed in order of distance, so each mask or trigger setting that drops the
    // nearer ones brings out the next. Trigger and Far share layer 0.
    void SetUp() override {
        Place("Trigger", 1.5f, 0, true);
        Place("Ignored", 2.5f, engine::kIgnoreRaycastLayer, false);
        Place("Enemy", 4, kEnemy, false);
        Place("Ground", 6, kGround, false);
        Place("Far", 5000, 0, false);
    }
    // Each box is 0.5 wide around x, so a ray along +x from the origin meets it at x - 0.25:
    // Trigger at 1.25, Enemy at 3.75. From the far side at x 10, Enemy is met at 4.25, which is
    // 5.75 away.
    void Place(const char* name, float x, int layer, bool trigger) {
        Box(Object(name, {x, 0}, layer), {0.5f, 0.5f}, trigger);
    }
};

TEST_F(RayCastQueries, TheClosestHitWithinMaskAndLength) {
    struct Case {
        const char* what;
        Vec2 origin;
        Vec2 direction;
        float distance;
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float expectedDistance;
    };
    const float kUnlimited = engine::PhysicsWorld::kUnlimited;
    const QueryTriggers hit = QueryTriggers::Hit;
    const QueryTriggers skip = QueryTriggers::Ignore;
    const LayerMask all = LayerMask::All();
    const LayerMask plain = LayerMask::Of(0);
    const LayerMask usual = engine::DefaultRaycastLayers();
    const LayerMask ground = LayerMask::Of(kGround);
    const LayerMask enemy = LayerMask::Of(kEnemy);
    // clang-format off
    const Case cases[] = {
        {"triggers by default", {0, 0}, {1, 0}, 10, all, hit, "Trigger", 1.25f},
        {"all layers", {0, 0}, {2, 0}, 10, all, skip, "Ignored", 2.25f},
        {"default layers", {0, 0}, {1, 0}, 10, usual, skip, "Enemy", 3.75f},
        {"one layer", {0, 0}, {1, 0}, 10, ground, hit, "Ground", 5.75f},
        {"unlimited", {0, 0}, {1, 0}, kUnlimited, plain, skip, "Far", 4999.75f},
        {"too short", {0, 0}, {1, 0}, 100, plain, skip, nullptr, 0},
        {"short of the nearest", {0, 0}, {1, 0}, 1.2f, all, hit, nullptr, 0},
        {"wrong way", {0, 0}, {-1, 0}, kUnlimited, all, hit, nullptr, 0},
        {"no direction", {0, 0}, {0, 0}, 10, all, hit, nullptr, 0},
        {"starts inside", {4.1f, 0.1f}, {1, 0}, 10, enemy, hit, "Enemy", 0},
        {"from the far side", {10, 0}, {-1, 0}, 10, enemy, hit, "Enemy", 5.75f},
    };
    // clang-format on
    // Again with a crowd far off on every layer, which the queries then walk the broad phase for.
    for (int crowd : {0, 20}) {
        for (int i = 0; i < crowd; ++i) {
            for (int layer : {0, engine::kIgnoreRaycastLayer, kEnemy, kGround}) {
                Box(Object("Crowd", {static_cast<float>(i), 1000}, layer), {0.5f, 0.5f});
            }
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (crowd ? " in a crowd" : ""));
            std::optional<engine::RayHit> hit =
                world.RayCast(c.origin, c.direction, c.distance, c.mask, c.triggers);
            // The yes-or-no form agrees, through the broad phase and through the layer lists.
            EXPECT_EQ(world.RayHits(c.origin, c.direction, c.distance, c.mask, c.triggers),
                      c.expected != nullptr);
            if (!c.expected) {
                EXPECT_FALSE(hit.has_value());
                continue;
            }
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object->Name(), c.expected);
            EXPECT_EQ(hit->collider, hit->object->GetComponent<engine::Collider2D>());
            EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
            Vec2 unit = c.direction.Normalized();
            EXPECT_NEAR(hit->point.x, c.origin.x + unit.x * hit->distance, 0.02f);
            EXPECT_NEAR(hit->normal.x, -unit.x, 1e-4f);
            float length =
                std::isinf(c.distance) ? world.Settings().unlimitedRayLength : c.distance;
            EXPECT_NEAR(hit->fraction, hit->distance / length, 1e-4f);
        }
    }
}

TEST_F(RayCastQueries, CircleOverlapFindsTheFirstOrEveryColliderInTheMask) {
    // The enemy's top edge is at y 0.25. From y 0.5 a radius of 0.3 reaches down to 0.2 and
    // overlaps it, while 0.2 reaches only 0.3.
    EXPECT_EQ(world.OverlapCircle({4, 0.5f}, 0.3f)->Object().Name(), "Enemy");
    EXPECT_EQ(world.OverlapCircle({4, 0.5f}, 0.2f), nullptr);  // just above the enemy
    EXPECT_EQ(world.OverlapCircle({4, 0}, 0.1f, LayerMask::Of(kGround)), nullptr);

    // Sorted, so that the checks do not depend on the order in which the world returns the
    // colliders.
    auto names = [](const std::vector<engine::Collider2D*>& found) {
        std::vector<std::string> out;
        out.reserve(found.size());
        for (engine::Collider2D* c : found) out.push_back(c->Object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    // The circle spans x 1.55 to 3.95, which takes in the right end of Trigger (1.75) and the left
    // end of Enemy (3.75) but not Ground (5.75). Ignored lies within it too, yet the default mask
    // leaves it out.
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f)), (Names{"Enemy", "Trigger"}));
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f, LayerMask::All())),
              (Names{"Enemy", "Ignored", "Trigger"}));
    EXPECT_EQ(
        names(world.OverlapCircleAll({2.75f, 0}, 1.2f, LayerMask::All(), QueryTriggers::Ignore)),
        (Names{"Enemy", "Ignored"}));

    // Queries must drop an inactive object at once; no step runs in between.
    scene.FindByName("Enemy")->SetActive(false);
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f)), (Names{"Trigger"}));
    EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 10, LayerMask::Of(kEnemy)).has_value());
}

// A layer with a few colliders is searched through its own list, a crowded one through the
// broad phase: both answer alike, and a collider that changes layer is found on its new one.
TEST_F(RayCastQueries, BoxOverlapFindsAColliderInTheMaskOnFewOrManyColliders) {
    auto found = [&](engine::Vec2 lower, engine::Vec2 upper, LayerMask mask) {
        engine::Collider2D* c = world.OverlapBox(lower, upper, mask);
        return c ? c->Object().Name() : std::string("nothing");
    };
    for (int crowd : {0, 40}) {
        SCOPED_TRACE(std::to_string(crowd) + " more enemies far off");
        for (int i = 0; i < crowd; ++i) Place("Crowd", 100 + static_cast<float>(i), kEnemy, false);
        EXPECT_EQ(found({3.6f, -0.1f}, {3.8f, 0.1f}, LayerMask::Of(kEnemy)), "Enemy");
        EXPECT_EQ(found({3.0f, -0.1f}, {3.76f, 0.1f}, LayerMask::Of(kEnemy)), "Enemy");  // edge
        EXPECT_EQ(found({3.0f, -0.1f}, {3.7f, 0.1f}, LayerMask::Of(kGround)), "nothing");
        EXPECT_EQ(found({3.0f, 0.3f}, {5.0f, 0.5f}, LayerMask::Of(kEnemy)), "nothing");
    }
    engine::SceneObject* enemy = scene.FindByName("Enemy");
    enemy->SetLayer(kGround);
    runtime.Frame(0.02f);  // the step takes the new layer up
    EXPECT_EQ(found({3.6f, -0.1f}, {3.8f, 0.1f}, LayerMask::Of(kGround)), "Enemy");
    enemy->SetActive(false);
    EXPECT_EQ(found({3.6f, -0.1f}, {3.8f, 0.1f}, LayerMask::Of(kGround)), "nothing");
}

// Rays that start inside colliders: a big box with a small one inside it, a trigger zone, a
// wall, and a walker whose body carries a hand and has a pet with a body of its own inside it.
class RayFromInside : public PhysicsRig {
  protected:
    // The edges behind the expected distances: Big spans x -2 to 2, Small 0.5 to 1.5, Zone -6 to
    // -4, Wall 5.5 to 6.5 and Walker 9.5 to 10.5. Hand and Pet are placed relative to Walker. Hand
    // has no body of its own and so counts as part of the walker's, while Pet brings one.
    void SetUp() override {
        Box(Object("Big", {0, 0}, kGround), {4, 4});
        Box(Object("Small", {1, 0}), {1, 1});
        Box(Object("Zone", {-5, 0}), {2, 2}, true);
        Box(Object("Wall", {6, 0}), {1, 4});
        engine::SceneObject* walker = Object("Walker", {10, 0});
        walkerBody = Body(walker, engine::BodyType::Dynamic, 0);
        Box(walker, {1, 2});
        Box(Object("Hand", {-0.3f, 0}, 0, walker), {0.2f, 0.2f});
        engine::SceneObject* pet = Object("Pet", {0, 0.5f}, 0, walker);
        Body(pet, engine::BodyType::Kinematic);
        Box(pet, {0.2f, 0.2f}, true);  // a trigger: it does not push the walker away
        Steps(1);
    }
    engine::Body2D* walkerBody = nullptr;
};

TEST_F(RayFromInside, TheColliderAtTheOriginIsHitAtOnceUnlessTheQueryPassesIt) {
    struct Case {
        const char* what;
        Vec2 origin;
        Vec2 direction;
        float distance;
        LayerMask mask;
        QueryTriggers triggers;
        bool ignoreWalker;
        const char* expected;  // null: no hit
        float expectedDistance;
    };
    const LayerMask all = LayerMask::All();
    const LayerMask plain = LayerMask::Of(0);
    const QueryTriggers hit = QueryTriggers::Hit;
    const QueryTriggers skip = QueryTriggers::Ignore;
    // clang-format off
    const Case cases[] = {
        {"inside, with a closer box ahead", {-1, 0}, {1, 0}, 10, all, hit, false, "Big", 0},
        {"inside, looking back", {-1, 0}, {-1, 0}, 10, all, hit, false, "Big", 0},
        {"inside a box the mask leaves out", {-1, 0}, {1, 0}, 10, plain, hit, false, "Small", 1.5f},
        {"inside a trigger", {-5, 0}, {1, 0}, 10, all, hit, false, "Zone", 0},
        {"inside a trigger the query skips", {-5, 0}, {1, 0}, 10, all, skip, false, "Big", 3},
        {"no length, inside", {-1, 0}, {1, 0}, 0, all, hit, false, "Big", 0},
        {"no length, outside", {3, 0}, {1, 0}, 0, all, hit, false, nullptr, 0},
        {"own body", {10, 0}, {-1, 0}, 10, all, hit, false, "Walker", 0},
        {"own body ignored, hand and all", {10, 0}, {-1, 0}, 10, all, hit, true, "Wall", 3.5f},
        {"own body ignored, pet is not", {10, 0.5f}, {-1, 0}, 10, all, hit, true, "Pet", 0},
        {"the rest stays", {13, 0}, {-1, 0}, 10, all, hit, true, "Wall", 6.5f},
        {"just outside, in the margin", {10.55f, 0}, {-1, 0}, 10, all, hit, false, "Walker", 0.05f},
        {"in a box's skin, looking away", {9.495f, 0}, {-1, 0}, 10, all, hit, false, "Wall", 2.995f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.ignoreWalker) {
            EXPECT_EQ(world.RayHits(c.origin, c.direction, c.distance, c.mask, c.triggers),
                      c.expected != nullptr);
        }
        std::optional<engine::RayHit> hit =
            world.RayCast(c.origin, c.direction, c.distance, c.mask, c.triggers,
                          c.ignoreWalker ? walkerBody : nullptr);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), c.expected);
        EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
        if (c.expectedDistance == 0) {
            EXPECT_EQ(hit->point, c.origin);
            EXPECT_NEAR(hit->normal.x, -c.direction.Normalized().x, 1e-6f);
            EXPECT_NEAR(hit->normal.y, -c.direction.Normalized().y, 1e-6f);
            EXPECT_EQ(hit->fraction, 0);
        }
    }
}

TEST_F(RayFromInside, ARayFromInsideAMovingBodyHitsItWhereItIsNow) {
    engine::SceneObject* runner = Object("Runner", {0, 10});
    Body(runner, engine::BodyType::Dynamic, 0)->SetVelocity({10, 0});
    Box(runner, {1, 1});
    Steps(10);  // from x = 0 to x = 2
    std::optional<engine::RayHit> now = world.RayCast({2.3f, 10}, {1, 0}, 1);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->object, runner);
    EXPECT_EQ(now->distance, 0);
    std::optional<engine::RayHit> before = world.RayCast({0, 10}, {1, 0}, 5);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->object, runner);
    EXPECT_NEAR(before->distance, 1.5f, 0.02f);
}

TEST_F(RayFromInside, InsideSeveralCollidersEveryDirectionHitsTheOneAPointQueryFindsFirst) {
    // Eight boxes that all hold the origin, each reached by some direction before the others.
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn per box. The centres lie 0.3 from (20, 20) and the boxes reach 0.5
        // to each side, so all eight contain that point.
        float a = 0.785398f * static_cast<float>(i);
        Box(Object("Heap", {20 + 0.3f * std::cos(a), 20 + 0.3f * std::sin(a)}), {1, 1});
    }
    Steps(1);
    const Vec2 origin{20, 20};
    // A radius of 0 makes this a point query. Which of the eight it returns is left open; the rays
    // only have to agree with it.
    engine::Collider2D* first = world.OverlapCircle(origin, 0);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 16; ++i) {
        // A sixteenth of a turn per ray, so half of the rays point between two box centres.
        float a = 0.392699f * static_cast<float>(i);
        SCOPED_TRACE(i);
        std::optional<engine::RayHit> hit = world.RayCast(origin, {std::cos(a), std::sin(a)}, 5);
        ASSERT_TRUE(hit.has_value());
        // Compared by pointer, because all eight objects carry the same name.
        EXPECT_EQ(hit->collider, first);
        EXPECT_EQ(hit->distance, 0);
    }
}

TEST_F(RayFromInside, ARayFromALineInsideABoxHitsTheBox) {
    // The ray starts on each line (a hit at distance 0 along it) and inside each box: the box
    // it starts in is what it hits, whichever of the two the world holds first.
    for (int i = 0; i < 8; ++i) {
        // Crates 2 wide stand 4 apart, at x 30 to 58, so a ray starting in one is not inside its
        // neighbour.
        const float x = 30 + 4 * static_cast<float>(i);
        auto addBox = [&] { Box(Object("Crate", {x, 0}), {2, 2}); };
        auto addLine = [&] {
            // Runs from x - 1 to x + 1 through the middle of the crate, so the ray's origin at (x,
            // 0) lies on it.
            auto* line = Object("Ledge", {x, 0})->AddComponent<engine::EdgeCollider2D>();
            line->SetPoints({{-1, 0}, {1, 0}});
        };
        // Alternates the order of creation, so that neither order can pass by luck.
        if (i % 2 == 0) {
            addBox();
            addLine();
        } else {
            addLine();
            addBox();
        }
    }
    Steps(1);
    for (int i = 0; i < 8; ++i) {
        const float x = 30 + 4 * static_cast<float>(i);
        // None of these runs along the line itself, and the diagonal ones are deliberately passed
        // without being normalised.
        for (Vec2 direction : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1}, Vec2{-1, -1}}) {
            SCOPED_TRACE(::testing::Message()
                         << "x " << x << " direction " << direction.x << ", " << direction.y);
            std::optional<engine::RayHit> hit = world.RayCast({x, 0}, direction, 5);
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object->Name(), "Crate");
            EXPECT_EQ(hit->distance, 0);
        }
    }
}

}  // namespace
}  // namespace engine::testing
