// Trigger and collision callbacks: counts, order, who hears them, and handlers that change
// the scene while the callbacks of a step are being sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ref.hpp"
#include "engine/data/template.hpp"
#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;

class PhysicsContacts : public PhysicsRig {};

TEST_F(PhysicsContacts, PassingThroughATriggerBeginsStaysEachStepAndEnds) {
    engine::SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    ContactLog* zoneLog = Log(zone);
    engine::SceneObject* mover = Object("Mover", {-3, 0});
    Body(mover, engine::BodyType::Dynamic, 0)->SetVelocity({5, 0});
    Box(mover, {0.5f, 0.5f});
    ContactLog* moverLog = Log(mover);

    Steps(100);  // 10 units: in, through and out

    for (ContactLog* log : {zoneLog, moverLog}) {
        const std::string other = log == zoneLog ? "Mover" : "Zone";
        ASSERT_GE(log->events.size(), 3u);
        EXPECT_EQ(log->events.front(), "Begin " + other);
        EXPECT_EQ(log->events.back(), "End " + other);
        EXPECT_EQ(log->Count("Begin"), 1);
        EXPECT_EQ(log->Count("End"), 1);
        // Overlapping while |x| < 1.25: 2.5 units at 5 units/s, 25 steps, the first of them
        // the begin.
        EXPECT_NEAR(log->Count("Stay " + other), 24, 1);
        EXPECT_EQ(log->Count("Stay"), static_cast<int>(log->events.size()) - 2);
    }
}

TEST_F(PhysicsContacts, ACollisionBeginsOnceWithPointsNormalAndApproachSpeed) {
    engine::SceneObject* ground = Floor();
    ContactLog* groundLog = Log(ground);
    engine::SceneObject* crate = Object("Crate", {0, 2});
    Body(crate);
    Box(crate, {1, 1});
    ContactLog* crateLog = Log(crate);

    Steps(100);

    ASSERT_EQ(crateLog->events, std::vector<std::string>{"Hit Ground"});
    ASSERT_EQ(groundLog->events, std::vector<std::string>{"Hit Crate"});
    const engine::Collision2D& seen = crateLog->collisions[0];
    EXPECT_EQ(seen.otherObject, ground);
    EXPECT_EQ(seen.ownCollider, crate->GetComponent<engine::Collider2D>());
    EXPECT_EQ(seen.collider, ground->GetComponent<engine::Collider2D>());
    EXPECT_NEAR(seen.normal.x, 0, 1e-4f);
    EXPECT_NEAR(seen.normal.y, 1, 1e-4f);  // the ground pushes the crate up
    ASSERT_EQ(seen.points.size(), 2u);     // a flat face on a flat floor
    for (Vec2 p : seen.points) {
        EXPECT_NEAR(p.y, 0, 0.05f);
        EXPECT_NEAR(std::fabs(p.x), 0.5f, 0.05f);
    }
    // Fell 1.5 units under gravity 10: about 5.5 units/s, seen from the crate as the floor
    // coming up.
    EXPECT_NEAR(seen.relativeVelocity.y, 5.5f, 0.5f);
    const engine::Collision2D& other = groundLog->collisions[0];
    EXPECT_NEAR(other.normal.y, -1, 1e-4f);
    EXPECT_NEAR(other.relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsContacts, AChildColliderIsHeardByItsObjectAndByTheBodysObject) {
    Floor();
    engine::SceneObject* hero = Object("Hero", {0, 3});
    Body(hero)->SetFixedRotation(true);
    Box(hero, {1, 1});
    ContactLog* heroLog = Log(hero);
    engine::SceneObject* feet = Object("Feet", {0, -0.6f}, 0, hero);
    Box(feet, {0.5f, 0.3f}, true);
    ContactLog* feetLog = Log(feet);

    Steps(100);

    EXPECT_EQ(feet->GetComponent<engine::Collider2D>()->AttachedBody(),
              hero->GetComponent<engine::Body2D>());
    // The feet sensor reaches the ground before the hero's box: both objects hear it.
    EXPECT_EQ(feetLog->Count("Begin Ground"), 1);
    EXPECT_EQ(heroLog->Count("Begin Ground"), 1);
    EXPECT_EQ(feetLog->Count("Hit"), 0);
    EXPECT_EQ(heroLog->Count("Hit Ground"), 1);  // its own collider, heard once
    EXPECT_EQ(heroLog->Count("End"), 0);
    EXPECT_GT(heroLog->Count("Stay Ground"), 10);
}

TEST_F(PhysicsContacts, ADeactivatedTriggerIsLeftByTheOtherSideButHearsNothing) {
    engine::SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {4, 4}, true);
    ContactLog* zoneLog = Log(zone);
    engine::SceneObject* visitor = Object("Visitor", {0, 0});
    Body(visitor, engine::BodyType::Dynamic, 0);
    Box(visitor, {1, 1});
    ContactLog* visitorLog = Log(visitor);
    Steps(5);
    ASSERT_EQ(visitorLog->Count("Begin Zone"), 1);

    zone->SetActive(false);
    zoneLog->events.clear();
    visitorLog->events.clear();
    Steps(3);
    EXPECT_EQ(visitorLog->events, std::vector<std::string>{"End Zone"});
    EXPECT_TRUE(zoneLog->events.empty());

    zone->SetActive(true);
    Steps(3);
    EXPECT_EQ(visitorLog->Count("Begin Zone"), 1);
    EXPECT_EQ(zoneLog->Count("Begin Visitor"), 1);
}

// A shot that vanishes at its first touch and leaves an effect behind, fired into two enemies
// that it reaches in the same step.
class Shot : public engine::Component {
  public:
    const engine::Template* effect = nullptr;
    int* hits = nullptr;
    void OnTriggerBegin(engine::Collider2D&) override {
        ++*hits;
        GetScene().Spawn(*effect, Object().Position());
        Object().SetActive(false);
    }
};

TEST_F(PhysicsContacts, AHandlerThatSpawnsAndDeactivatesMidDispatchIsSafe) {
    engine::ComponentRegistry::Global().Add<Shot>("TestShot");
    const engine::Template& effect = AddTemplate("Effect", R"({"name": "Effect", "layer": 20,
        "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.2}]})");
    const engine::Template& shot = AddTemplate("Shot", R"({"name": "Shot", "layer": 11,
        "components": [{"type": "Body2D", "gravityScale": 0},
                       {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
                       {"type": "TestShot"}]})");
    std::vector<ContactLog*> enemies;
    for (const char* name : {"EnemyA", "EnemyB"}) {
        engine::SceneObject* enemy = Object(name, {2, 0}, kEnemy);
        Box(enemy, {1, 1});
        enemies.push_back(Log(enemy));
    }
    int hits = 0;
    engine::SceneObject* fired = scene.Spawn(shot, {0, 0});
    fired->GetComponent<Shot>()->effect = &effect;
    fired->GetComponent<Shot>()->hits = &hits;
    fired->GetComponent<engine::Body2D>()->SetVelocity({40, 0});
    engine::Ref<engine::SceneObject> firedRef = fired;

    for (int i = 0; i < 5 && hits == 0; ++i) runtime.Frame(engine::Time::kFixedStep);

    ASSERT_EQ(hits, 1);                  // deactivated at the first begin: the second is not sent
    EXPECT_EQ(firedRef.Get(), nullptr);  // the inactive copy was reclaimed
    int begun = 0;
    for (ContactLog* log : enemies) {
        // Whoever heard the begin hears the end at once (the shot is gone); the other enemy
        // hears neither.
        if (log->events.empty()) continue;
        ++begun;
        EXPECT_EQ(log->events, (std::vector<std::string>{"Begin Shot", "End Shot"}));
    }
    EXPECT_EQ(begun, 1);
    engine::SceneObject* left = scene.FindByName("Effect");
    ASSERT_NE(left, nullptr);
    const float spawnedAt = left->Position().y;
    Steps(10);
    EXPECT_LT(left->Position().y, spawnedAt - 0.05f);  // its body falls
}

TEST_F(PhysicsContacts, AHandlerMayDeactivateTheOtherSide) {
    engine::SceneObject* pickup = Object("Pickup", {0, 0});
    Box(pickup, {1, 1}, true);
    ContactLog* pickupLog = Log(pickup);
    engine::SceneObject* hero = Object("Hero", {0, 3}, kPlayer);
    Body(hero);
    Box(hero, {1, 1});
    ContactLog* heroLog = Log(hero);
    heroLog->onTriggerBegin = [](ContactLog&, engine::Collider2D& other) {
        other.Object().SetActive(false);  // collected
    };

    Steps(60);

    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_EQ(heroLog->events, (std::vector<std::string>{"Begin Pickup", "End Pickup"}));
    // Inactive since the hero's handler: the pickup hears no end of its own.
    EXPECT_LE(pickupLog->Count("Begin Hero"), 1);
    EXPECT_EQ(pickupLog->Count("End"), 0);
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.2f, engine::LayerMask::All()), nullptr);
}

TEST_F(PhysicsContacts, TurningAroundOrSwitchingKinematicInsideATriggerIsNoExit) {
    engine::SceneObject* zone = Object("Zone", {0, 0});
    Body(zone, engine::BodyType::Dynamic, 0);
    Box(zone, {10, 10}, true);
    ContactLog* zoneLog = Log(zone);
    engine::SceneObject* hero = Object("Hero", {0, 0}, kPlayer);
    engine::Body2D* body = Body(hero, engine::BodyType::Dynamic, 0);
    Box(hero, {1, 1})->SetOffset({1, 0});
    Steps(1);
    ASSERT_EQ(zoneLog->events, std::vector<std::string>{"Begin Hero"});

    for (int i = 0; i < 10; ++i) {
        hero->SetLocalScale({i % 2 == 0 ? -1.0f : 1.0f, 1, 1});
        if (i == 4) body->SetKinematic(true);
        if (i == 7) body->SetKinematic(false);
        Steps(1);
    }
    hero->SetLocalScale({-1, 1, 1});
    Steps(2);

    EXPECT_EQ(zoneLog->Count("Begin"), 1);
    EXPECT_EQ(zoneLog->Count("End"), 0);
    EXPECT_EQ(zoneLog->Count("Stay Hero"), static_cast<int>(zoneLog->events.size()) - 1);
    // The mirrored offset moved the box to the other side.
    auto heroOnly = engine::LayerMask::Of(kPlayer);
    EXPECT_NE(world.OverlapCircle({-1, 0}, 0.1f, heroOnly), nullptr);
    EXPECT_EQ(world.OverlapCircle({1, 0}, 0.1f, heroOnly), nullptr);
}

TEST_F(PhysicsContacts, ACopySwitchedOffByCodeAndReclaimedStillEndsItsContacts) {
    const engine::Template& coin = AddTemplate("Coin", R"({"name": "Coin", "components": [
        {"type": "Body2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]})");
    engine::SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {4, 4}, true);
    ContactLog* zoneLog = Log(zone);
    engine::SceneObject* copy = scene.Spawn(coin, {0, 0});
    engine::Ref<engine::SceneObject> ref = copy;
    Steps(3);
    ASSERT_EQ(zoneLog->Count("Begin Coin"), 1);

    // Switched off in a frame tick and reclaimed at the end of that frame, before any
    // further physics step.
    copy->SetActive(false);
    runtime.Frame(0);

    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(zoneLog->events.back(), "End Coin");
    EXPECT_EQ(zoneLog->Count("End"), 1);
}

}  // namespace
}  // namespace engine::testing
