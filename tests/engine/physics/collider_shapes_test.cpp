// The shapes of the collider kinds: concave polygons, capsules, two-sided lines, and outlines
// that cannot be simulated.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/capsule_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;

// Probes collider shapes with tiny overlap queries at points chosen just inside or just outside
// the expected outline. Most of these tests never step, because overlap queries see a new or
// changed shape at once; the outline listing and the falling crate do need steps. Objects sharing
// a scene are set well apart, so that a hit can come only from the shape being probed.
class ColliderShapes : public PhysicsRig {
  protected:
    // The radius makes the probe nearly a point, so keep probes further than 0.01 from an edge.
    bool Solid(Vec2 at) { return world.OverlapCircle(at, 0.01f) != nullptr; }
};

TEST_F(ColliderShapes, AConcavePolygonLeavesItsNotchEmpty) {
    engine::SceneObject* ell = Object("Ell", {10, 0});
    ell->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L, counter-clockwise
    engine::SceneObject* mirrored = Object("Mirrored", {20, 0});
    mirrored->SetLocalScale({-1, 1, 1});  // the same L turned over: clockwise
    mirrored->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

    EXPECT_TRUE(Solid({10.5f, 1.5f}));
    EXPECT_TRUE(Solid({11.5f, 0.5f}));
    EXPECT_FALSE(Solid({11.5f, 1.5f}));
    // Mirroring makes world x = 20 - local x, so 19.5 is local 0.5, in the upright arm, and 18.5
    // is local 1.5, in the notch.
    EXPECT_TRUE(Solid({19.5f, 1.5f}));
    EXPECT_FALSE(Solid({18.5f, 1.5f}));
}

TEST_F(ColliderShapes, AManyCorneredPolygonIsSplitIntoPieces) {
    std::vector<Vec2> round;
    for (int i = 0; i < 40; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / 40;
        round.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    Object("Round", {0, 0})->AddComponent<engine::PolygonCollider2D>()->SetPoints(round);
    Steps(1);  // outlines show the world as last stepped
    int pieces = 0;
    // The polygon is the only collider in the scene, so each outline reported is one of its
    // pieces.
    world.ForEachColliderOutline([&](const engine::ColliderOutline& outline) {
        ++pieces;
        EXPECT_LE(outline.points.size(), engine::ShapePiece::kMaxCorners);
        EXPECT_TRUE(outline.closed);
    });
    EXPECT_GT(pieces, 1);
    // Points in the middle and near the rim in different directions, to catch a piece that was
    // lost in the split.
    for (Vec2 at : {Vec2{0, 0}, Vec2{1.9f, 0}, Vec2{-1.3f, 1.3f}, Vec2{0, -1.9f}}) {
        EXPECT_TRUE(Solid(at)) << at.x << "," << at.y;
    }
    // Lies 2.12 from the centre, just outside the radius of 2, though within the bounding square.
    EXPECT_FALSE(Solid({1.5f, 1.5f}));
}

TEST_F(ColliderShapes, ACapsuleHasRoundEnds) {
    auto* capsule = Object("Capsule", {0, 0})->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    EXPECT_TRUE(Solid({0, 1.45f}));
    EXPECT_TRUE(Solid({0.45f, 0}));
    // The upper cap is centred on (0, 1) with radius 0.5; this point is 0.64 away from it.
    EXPECT_FALSE(Solid({0.45f, 1.45f}));  // a box would have this corner
    capsule->SetDirection(engine::CapsuleDirection::Horizontal);
    capsule->SetSize({3, 1});
    EXPECT_TRUE(Solid({1.45f, 0}));
    EXPECT_TRUE(Solid({0, 0.45f}));
    EXPECT_FALSE(Solid({1.45f, 0.45f}));
    EXPECT_FALSE(Solid({0, 1.45f}));
    capsule->SetSize({1, 1});  // no longer than wide: a circle
    EXPECT_TRUE(Solid({0, 0.45f}));
    EXPECT_FALSE(Solid({0.45f, 0.45f}));
}

TEST_F(ColliderShapes, ALineHoldsBodiesFromAboveAndStopsRaysFromBothSides) {
    auto* line = Object("Line", {0, 0}, kGround)->AddComponent<engine::EdgeCollider2D>();
    line->SetPoints({{-5, 0}, {0, 0}, {5, 1}});
    // Stands over the level half of the line, so it comes to rest at half its height, 0.5.
    engine::SceneObject* crate = Object("Crate", {-2, 2});
    Body(crate);
    Box(crate, {1, 1});
    Steps(60);
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.05f);
    // The rays hit the sloping half, which rises 1 over 5 units: at x = 3 its height is 3 / 5 =
    // 0.6. The normal there has y = 5 / sqrt(26), about 0.98, hence the bounds of 0.9.
    auto mask = engine::LayerMask::Of(kGround);
    auto fromAbove = world.RayCast({3, 5}, {0, -1}, 10, mask);
    auto fromBelow = world.RayCast({3, -5}, {0, 1}, 10, mask);
    ASSERT_TRUE(fromAbove && fromBelow);
    EXPECT_NEAR(fromAbove->point.y, 0.6f, 1e-3f);
    EXPECT_NEAR(fromBelow->point.y, 0.6f, 1e-3f);
    EXPECT_GT(fromAbove->normal.y, 0.9f);
    EXPECT_LT(fromBelow->normal.y, -0.9f);
}

TEST_F(ColliderShapes, OutlinesThatCannotBeSimulatedAreLeftOutAndLoggedOnce) {
    // Has to exist before the steps that report the bad outlines, or their messages would not be
    // captured.
    engine::LogCapture log;
    auto* flat = Object("Flat", {0, 0})->AddComponent<engine::PolygonCollider2D>();
    // Three points on one line enclose no area.
    flat->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    auto* bow = Object("Bow", {5, 0})->AddComponent<engine::PolygonCollider2D>();
    bow->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // crosses itself
    auto* dot = Object("Dot", {10, 0})->AddComponent<engine::BoxCollider2D>();
    dot->SetSize({0, 0});
    auto* far = Object("Far", {15, 0})->AddComponent<engine::CircleCollider2D>();
    far->SetRadius(std::numeric_limits<float>::infinity());
    Steps(3);
    // Another outline without area. The count of 1 below shows that neither further steps nor a
    // changed but still unusable outline repeats the message.
    flat->SetPoints({{0, 0}, {3, 0}, {2, 0}});
    Steps(3);

    EXPECT_FALSE(Solid({1, 0}));
    EXPECT_FALSE(Solid({10, 0}));
    EXPECT_FALSE(Solid({15, 0}));
    EXPECT_EQ(log.Count("PolygonCollider2D on 'Flat': part of the shape is too small, crosses "
                        "itself or has too many points"),
              1);
    EXPECT_TRUE(log.HasPrefix("PolygonCollider2D on 'Bow'"));
    EXPECT_TRUE(log.HasPrefix("BoxCollider2D on 'Dot'"));
    EXPECT_TRUE(log.HasPrefix("CircleCollider2D on 'Far'"));
}

}  // namespace
}  // namespace engine::testing
