// Ray casts and circle overlaps: closest hit, masks, triggers, unlimited length, misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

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
    void SetUp() override {
        Place("Trigger", 1.5f, 0, true);
        Place("Ignored", 2.5f, engine::kIgnoreRaycastLayer, false);
        Place("Enemy", 4, kEnemy, false);
        Place("Ground", 6, kGround, false);
        Place("Far", 5000, 0, false);
    }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<engine::RayHit> hit =
            world.RayCast(c.origin, c.direction, c.distance, c.mask, c.triggers);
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
        float length = std::isinf(c.distance) ? world.Settings().unlimitedRayLength : c.distance;
        EXPECT_NEAR(hit->fraction, hit->distance / length, 1e-4f);
    }
}

TEST_F(RayCastQueries, CircleOverlapFindsTheFirstOrEveryColliderInTheMask) {
    EXPECT_EQ(world.OverlapCircle({4, 0.5f}, 0.3f)->Object().Name(), "Enemy");
    EXPECT_EQ(world.OverlapCircle({4, 0.5f}, 0.2f), nullptr);  // just above the enemy
    EXPECT_EQ(world.OverlapCircle({4, 0}, 0.1f, LayerMask::Of(kGround)), nullptr);

    auto names = [](const std::vector<engine::Collider2D*>& found) {
        std::vector<std::string> out;
        out.reserve(found.size());
        for (engine::Collider2D* c : found) out.push_back(c->Object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f)), (Names{"Enemy", "Trigger"}));
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f, LayerMask::All())),
              (Names{"Enemy", "Ignored", "Trigger"}));
    EXPECT_EQ(
        names(world.OverlapCircleAll({2.75f, 0}, 1.2f, LayerMask::All(), QueryTriggers::Ignore)),
        (Names{"Enemy", "Ignored"}));

    scene.FindByName("Enemy")->SetActive(false);
    EXPECT_EQ(names(world.OverlapCircleAll({2.75f, 0}, 1.2f)), (Names{"Trigger"}));
    EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 10, LayerMask::Of(kEnemy)).has_value());
}

}  // namespace
}  // namespace engine::testing
