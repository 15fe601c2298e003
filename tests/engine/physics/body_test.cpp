// Bodies: following code-moved objects, writing back, types and gravity, forces, mass,
// inactive objects, the world bound.
#include <gtest/gtest.h>

#include "engine/data/template.hpp"
#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

using engine::BodyType;
using engine::Vec2;

// Builds small scenes with the rig's helpers, advances them a fixed number of steps and compares
// the outcome with motion worked out by hand. A step is 0.02 s, so Steps(50) is one second, and
// the expected numbers follow from velocity, force and gravity 10. Object and body are brought
// into line during a step, so it matters whether a check stands before or after a Steps call.
class Body2DTest : public PhysicsRig {};

TEST_F(Body2DTest, AnObjectMovedByCodeTeleportsItsBodyWhichKeepsItsVelocity) {
    engine::SceneObject* ball = Object("Ball", {0, 0});
    engine::Body2D* body = Body(ball, BodyType::Dynamic, 0);
    body->SetVelocity({1, 0});
    Steps(10);
    EXPECT_NEAR(ball->Position().x, 0.2f, 1e-4f);

    // The step first takes over the new placement and then moves on from it: 10 + 1 * 0.02 =
    // 10.02. Losing the velocity in the teleport would leave x at 10.
    ball->SetPosition({10, 5, 3});
    EXPECT_NEAR(body->Position().x, 0.2f, 1e-4f);  // not before the next step
    Steps(1);
    EXPECT_NEAR(ball->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball->Position().y, 5, 1e-4f);
    EXPECT_EQ(ball->Position().z, 3);  // z is carried along
    EXPECT_NEAR(body->Velocity().x, 1, 1e-5f);
    EXPECT_NEAR(body->Position().x, 10.02f, 1e-4f);
}

TEST_F(Body2DTest, AChildBodyWritesWorldPlacementThroughItsParent) {
    engine::SceneObject* holder = Object("Holder", {5, 0});
    holder->SetLocalRotation(90);
    engine::SceneObject* ball = Object("Ball", {1, 0}, 0, holder);  // world (5, 1)
    engine::Body2D* body = Body(ball, BodyType::Dynamic, 0);
    // The velocity is in world axes: 2 units/s for 1 s takes x from 5 to 7 and leaves y alone.
    // Read in the holder's turned axes, it would move the ball along y instead.
    body->SetVelocity({2, 0});
    body->SetAngularVelocity(90);
    // Without damping the turn is exactly 90 degrees/s * 1 s, which the rotation checks rely on.
    body->SetAngularDamping(0);
    Steps(50);
    EXPECT_NEAR(ball->Position().x, 7, 1e-3f);
    EXPECT_NEAR(ball->Position().y, 1, 1e-3f);
    EXPECT_NEAR(ball->Rotation(), 180, 1e-2f);  // 90 of the holder + 90 turned
    EXPECT_NEAR(ball->LocalRotation(), 90, 1e-2f);
}

TEST_F(Body2DTest, TypeAndGravityScaleDecideHowABodyFalls) {
    struct Case {
        const char* name;
        BodyType type;
        float gravityScale;
        float fallSpeed;  // after 1 s under gravity 10
    };
    // Later lines pick bodies by their index in this table (0 is Dynamic, 3 is Kinematic), so new
    // rows belong at the end.
    const Case cases[] = {{"Dynamic", BodyType::Dynamic, 1, 10},
                          {"Heavy", BodyType::Dynamic, 2, 20},
                          {"Floating", BodyType::Dynamic, 0, 0},
                          {"Kinematic", BodyType::Kinematic, 1, 0},
                          {"Static", BodyType::Static, 1, 0}};
    std::vector<engine::Body2D*> bodies;
    float x = 0;
    for (const Case& c : cases) {
        // Centres 2 apart with boxes 1 wide leave a gap of 1, so bodies falling at different
        // speeds never touch.
        engine::SceneObject* o = Object(c.name, {x += 2, 0});
        bodies.push_back(Body(o, c.type, c.gravityScale));
        Box(o, {1, 1});
    }
    Steps(50);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(bodies[i]->Velocity().y, -cases[i].fallSpeed, 1e-3f);
    }

    bodies[3]->SetKinematic(false);  // the kinematic one starts to fall
    bodies[0]->SetKinematic(true);   // the dynamic one keeps its speed, no longer gains
    Steps(50);
    // Starts from rest with gravity scale 1, so one second brings it to 10 * 1 = 10 downwards.
    EXPECT_NEAR(bodies[3]->Velocity().y, -10, 1e-3f);
    EXPECT_NEAR(bodies[0]->Velocity().y, -10, 1e-3f);
}

TEST_F(Body2DTest, ImpulseChangesVelocityAtOnceForceThroughOneStep) {
    engine::SceneObject* sled = Object("Sled", {0, 0});
    engine::Body2D* body = Body(sled, BodyType::Dynamic, 0);
    Box(sled, {1, 1});
    body->SetMass(2);
    EXPECT_NEAR(body->Mass(), 2, 1e-5f);
    body->AddImpulse({4, 0});
    // Impulse over mass, 4 / 2 = 2, readable before any step has run.
    EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);

    body->AddForce({0, 100});
    Steps(1);
    EXPECT_NEAR(body->Velocity().y, 100 / 2.0f * 0.02f, 1e-4f);
    Steps(1);  // the force lasted one step
    // Still 1 from the step before; a force that stayed on would have made it 2.
    EXPECT_NEAR(body->Velocity().y, 1, 1e-4f);
}

TEST_F(Body2DTest, MassFromDataOrFromTheColliders) {
    engine::SceneObject* fixed = Object("Fixed", {0, 0});
    engine::Body2D* given = Body(fixed);
    given->SetMass(3);
    // By its collider this body would weigh 2 * 1 * 5 = 10, so reading 3 below shows that the
    // explicit mass wins.
    Box(fixed, {2, 1})->SetDensity(5);
    const engine::Template& automatic = AddTemplate("Auto", R"({"name": "Auto", "components": [
        {"type": "Body2D", "useAutoMass": true},
        {"type": "BoxCollider2D", "size": [2, 1], "density": 5}]})");
    engine::SceneObject* spawned = scene.Spawn(automatic, {5, 0});
    Steps(1);
    EXPECT_NEAR(given->Mass(), 3, 1e-4f);
    // Area times density: 2 * 1 * 5 = 10.
    EXPECT_NEAR(spawned->GetComponent<engine::Body2D>()->Mass(), 10, 1e-3f);
}

TEST_F(Body2DTest, AnInactiveObjectsBodyStopsAndIsNotFound) {
    engine::SceneObject* ball = Object("Ball", {0, 0});
    engine::Body2D* body = Body(ball);
    Box(ball, {1, 1});
    Steps(10);
    const float y = ball->Position().y;
    ball->SetActive(false);
    Steps(10);
    EXPECT_EQ(ball->Position().y, y);
    EXPECT_EQ(world.OverlapCircle({0, y}, 0.1f), nullptr);
    EXPECT_EQ(world.Stats().awakeBodies, 0);

    ball->SetActive(true);
    Steps(10);
    // Ten steps from rest fall about 0.22 and reach speed 2, so both bounds hold whether or not
    // the earlier speed survives the pause.
    EXPECT_LT(ball->Position().y, y - 0.1f);
    EXPECT_LT(body->Velocity().y, -1);
}

TEST_F(Body2DTest, ABodyAddedLaterTakesOverTheColliders) {
    Floor();
    engine::SceneObject* crate = Object("Crate", {0, 3});
    engine::BoxCollider2D* box = Box(crate, {1, 1});
    engine::SceneObject* lid = Object("Lid", {0, 0.6f}, 0, crate);
    engine::BoxCollider2D* lidBox = Box(lid, {1, 0.2f});
    Steps(1);
    EXPECT_EQ(box->AttachedBody(), nullptr);  // a static body of its own
    engine::Body2D* body = Body(crate);
    // The drop from 3 to 0.5 takes about 0.7 s; 60 steps are 1.2 s, which leaves time to settle.
    Steps(60);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_EQ(lidBox->AttachedBody(), body);
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(lid->Position().y, 1.1f, 0.05f);
    // The crate ends at y = 1 and the probe covers 1.05 to 1.15, so only the lid can answer.
    EXPECT_EQ(world.OverlapCircle({0, 1.1f}, 0.05f), lidBox);
}

TEST_F(Body2DTest, AColliderBelowABodyIsPlacedByTheRelativeTransform) {
    engine::SceneObject* hero = Object("Hero", {0, 5});
    Body(hero, BodyType::Dynamic, 0);
    hero->SetLocalScale({-1, 2, 1});  // facing left, stretched
    engine::SceneObject* hand = Object("Hand", {2, 1}, 0, hero);
    auto* circle = hand->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.25f);
    Steps(1);
    // Local (2, 1) under scale (-1, 2): world (-2, 7); the radius follows the larger scale.
    EXPECT_EQ(world.OverlapCircle({-2, 7}, 0.01f), circle);
    // The radius becomes 0.25 * 2 = 0.5 and reaches y = 7.5; unscaled it would end at 7.25 and
    // miss this probe.
    EXPECT_EQ(world.OverlapCircle({-2, 7.45f}, 0.01f), circle);
    EXPECT_EQ(world.OverlapCircle({2, 7}, 0.5f), nullptr);
}

TEST_F(Body2DTest, ASpawnedCopyLeavingTheWorldBoundIsDeactivatedAndReclaimed) {
    const engine::Template& stray = AddTemplate("Stray", R"({"name": "Stray", "components": [
        {"type": "Body2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.1}]})");
    engine::SceneObject* shot = scene.Spawn(stray, {95, 0});
    shot->GetComponent<engine::Body2D>()->SetVelocity({100, 0});
    // The raw pointer cannot tell that its object is gone, while the Ref turns null. After the
    // second Steps call below, only the Ref may be used.
    engine::Ref<engine::SceneObject> shotRef = shot;
    engine::SceneObject* placed = Object("Placed", {95, 0});  // part of the scene: stays
    Body(placed, BodyType::Dynamic, 0)->SetVelocity({100, 0});

    // At 100 units/s a step covers 2 units: x is 99 after two steps and 103 after four, on either
    // side of the bound.
    Steps(2);
    ASSERT_NE(shotRef.Get(), nullptr);
    EXPECT_TRUE(shot->ActiveSelf());
    Steps(2);  // past x = 100
    EXPECT_EQ(shotRef.Get(), nullptr);
    EXPECT_TRUE(placed->ActiveSelf());
    // The one body left belongs to Placed, which crossed the bound at the same moment.
    EXPECT_EQ(world.Stats().bodies, 1);
}

}  // namespace
}  // namespace engine::testing
