// The layer collision matrix, and colliders switched between trigger and solid.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

// Drops crates onto a floor whose top is at y = 0 and reads from their height whether the two
// collided: about 0.5 means resting, far below zero means fallen through. Filters are then
// switched on colliders already in contact, so the change has to undo an existing contact and not
// just prevent a new one. Contact logs and queries confirm the same state from the side of
// callbacks and lookups.
class PhysicsFilter : public PhysicsRig {};

TEST_F(PhysicsFilter, TheMatrixKeepsIgnoredLayersApartAndCanChangeAtRunTime) {
    Floor(kGround);
    struct Case {
        const char* name;
        int layer;
        bool rests;
    };
    const Case cases[] = {{"Ghost", kGhost, false}, {"Plain", 0, true}, {"Enemy", kEnemy, true}};
    std::vector<engine::SceneObject*> crates;
    float x = -6;
    for (const Case& c : cases) {
        // Places the crates at x = -3, 0 and 3, clear of each other.
        engine::SceneObject* crate = Object(c.name, {x += 3, 1}, c.layer);
        Body(crate);
        Box(crate, {1, 1});
        crates.push_back(crate);
    }
    Steps(50);
    for (std::size_t i = 0; i < crates.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].rests) {
            EXPECT_NEAR(crates[i]->Position().y, 0.5f, 0.05f);
        } else {
            // One second of free fall is about 5 units, from 1 to about -4.
            EXPECT_LT(crates[i]->Position().y, -3);
        }
    }

    crates[1]->SetLayer(kGhost);  // the object's layer is the collider's
    world.SetLayersCollide(kEnemy, kGround, false);
    // Asked with the layers swapped: the matrix is symmetric.
    EXPECT_FALSE(world.LayersCollide(kGround, kEnemy));
    Steps(50);
    EXPECT_LT(crates[1]->Position().y, -3);
    EXPECT_LT(crates[2]->Position().y, -3);
}

TEST_F(PhysicsFilter, ATriggerSwitchedToSolidAndBackBehavesAsEach) {
    engine::SceneObject* ground = Floor();
    auto* groundBox = ground->GetComponent<engine::BoxCollider2D>();
    engine::SceneObject* first = Object("First", {0, 1});
    Body(first);
    Box(first, {1, 1});
    ContactLog* firstLog = Log(first);
    Steps(30);
    ASSERT_EQ(firstLog->events, std::vector<std::string>{"Hit Ground"});
    ASSERT_NEAR(first->Position().y, 0.5f, 0.05f);

    // Solid to trigger while touching: the crate is inside a trigger now and falls through.
    groundBox->SetTrigger(true);
    // Drops the earlier "Hit Ground", so that the front and count checks see only what happens
    // after the switch.
    firstLog->events.clear();
    Steps(60);
    EXPECT_LT(first->Position().y, -3);
    // At least a begin, one stay and an end. The crate needs about 2 units, some 32 steps, to
    // leave the floor box, so 60 steps include the end.
    ASSERT_GE(firstLog->events.size(), 3u);
    EXPECT_EQ(firstLog->events.front(), "Begin Ground");
    EXPECT_EQ(firstLog->events.back(), "End Ground");
    EXPECT_EQ(firstLog->Count("Hit"), 0);
    auto down = world.RayCast({0, 5}, {0, -1}, 10, engine::LayerMask::Of(kGround),
                              engine::QueryTriggers::Ignore);
    EXPECT_FALSE(down.has_value());
    // Without the last argument the query does report triggers.
    down = world.RayCast({0, 5}, {0, -1}, 10, engine::LayerMask::Of(kGround));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, groundBox);

    groundBox->SetTrigger(false);
    // A fresh crate, since the first is already far below the floor and could not land on it
    // again.
    engine::SceneObject* second = Object("Second", {2, 1});
    Body(second);
    Box(second, {1, 1});
    ContactLog* secondLog = Log(second);
    Steps(30);
    EXPECT_NEAR(second->Position().y, 0.5f, 0.05f);
    EXPECT_EQ(secondLog->events, std::vector<std::string>{"Hit Ground"});
}

TEST_F(PhysicsFilter, ADisabledColliderNeitherTouchesNorIsFound) {
    Floor();
    engine::SceneObject* crate = Object("Crate", {0, 1});
    Body(crate);
    engine::BoxCollider2D* box = Box(crate, {1, 1});
    Steps(30);
    ASSERT_NEAR(crate->Position().y, 0.5f, 0.05f);
    ASSERT_EQ(world.OverlapCircle({0, 0.5f}, 0.1f), box);

    box->SetEnabled(false);
    // Holds without a step: disabling reaches queries immediately.
    EXPECT_EQ(world.OverlapCircle({0, 0.5f}, 0.1f), nullptr);
    Steps(30);
    EXPECT_LT(crate->Position().y, -1);

    box->SetEnabled(true);
    // After 30 steps of falling the crate's centre is near -1.36, so the probe stays below the
    // floor's underside at -1 and can find only this box.
    EXPECT_EQ(world.OverlapCircle(crate->Position().XY(), 0.1f), box);
}

}  // namespace
}  // namespace engine::testing
