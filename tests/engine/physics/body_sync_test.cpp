// The step's sync looks only at objects that changed since its last look: every way code
// moves, turns, scales or reparents an object still reaches the world, and a body at rest is
// neither rewritten nor woken.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

using engine::BodyType;
using engine::Vec2;

// A cart (a body with a box and a flag on a child below it), a train without a body that
// carries a rider with a body of its own, and a post with no body at all. Nothing falls.
class BodySync : public PhysicsRig {
  protected:
    void SetUp() override {
        world.SetGravity({0, 0});
        cart = Object("Cart", {0, 0});
        cartBody = Body(cart, BodyType::Dynamic, 0);
        Box(cart, {1, 1});
        flag = Object("Flag", {0, 2}, 0, cart);
        Box(flag, {0.4f, 0.4f});
        train = Object("Train", {0, 10});
        rider = Object("Rider", {1, 0}, 0, train);
        riderBody = Body(rider, BodyType::Dynamic, 0);
        Box(rider, {0.5f, 0.5f});
        post = Object("Post", {20, 0});
        Box(post, {1, 1});
        Steps(2);
    }
    std::string Found(Vec2 at, engine::LayerMask mask = engine::LayerMask::All()) {
        engine::Collider2D* c = world.OverlapCircle(at, 0.01f, mask);
        return c ? c->Object().Name() : "nothing";
    }

    engine::SceneObject* cart = nullptr;
    engine::Body2D* cartBody = nullptr;
    engine::SceneObject* flag = nullptr;
    engine::SceneObject* train = nullptr;
    engine::SceneObject* rider = nullptr;
    engine::Body2D* riderBody = nullptr;
    engine::SceneObject* post = nullptr;
};

TEST_F(BodySync, EveryChangeMadeByCodeBetweenStepsReachesTheWorld) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 at;  // after one more step, the named collider is found here
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a body's object moved", [&] { cart->SetLocalPosition({3, 0, 0}); }, {3.45f, 0}, "Cart"},
        {"a carried child moved", [&] { flag->SetLocalPosition({1, 2, 0}); }, {4, 2}, "Flag"},
        {"a body's object turned", [&] { cart->SetRotation(90); }, {1, 1}, "Flag"},
        {"the parent of a body moved", [&] { train->SetLocalPosition({-10, 10, 0}); },
         {-9, 10}, "Rider"},
        {"the parent of a body scaled", [&] { train->SetLocalScale({2, 2, 1}); },
         {-8.45f, 10}, "Rider"},
        {"a body reparented", [&] { rider->SetParent(nullptr); rider->SetLocalPosition({0, 30, 0}); },
         {0, 30}, "Rider"},
        {"an object without a body moved", [&] { post->SetPosition({25, 0, 0}); }, {25, 0}, "Post"},
        {"an object without a body scaled", [&] { post->SetLocalScale({3, 1, 1}); },
         {26.4f, 0}, "Post"},
        {"a collider moved under a body", [&] { post->SetParent(cart); }, {26.4f, 0}, "Post"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Steps(1);
        EXPECT_EQ(Found(c.at), c.expected);
    }
    // The body under the cart carries the post now, and the rider's body followed its objects.
    EXPECT_EQ(post->GetComponent<engine::Collider2D>()->AttachedBody(), cartBody);
    EXPECT_NEAR(riderBody->Position().y, 30, 1e-4f);
}

class BodyRest : public PhysicsRig {};

TEST_F(BodyRest, ABodyAtRestIsNotRewrittenUntilCodeMovesIt) {
    Floor();
    engine::SceneObject* crate = Object("Crate", {-5, 0.6f});
    engine::Body2D* body = Body(crate);
    Box(crate, {1, 1});
    for (int i = 0; i < 600 && world.Stats().awakeBodies > 0; ++i) Steps(1);
    ASSERT_EQ(world.Stats().awakeBodies, 0);
    const std::uint64_t stamp = crate->PlaceStamp();
    const engine::Vec3 resting = crate->Position();
    Steps(20);
    EXPECT_EQ(crate->PlaceStamp(), stamp);
    EXPECT_EQ(crate->Position(), resting);
    EXPECT_EQ(world.Stats().awakeBodies, 0);

    crate->SetPosition({-5, 3, 0});  // lifted by code: wakes and falls again
    Steps(1);
    EXPECT_EQ(world.Stats().awakeBodies, 1);
    EXPECT_NEAR(body->Position().y, 3, 0.05f);
    EXPECT_LT(body->Velocity().y, 0);
}

TEST_F(BodyRest, ABodyThatComesDisabledTakesOverTheCollidersBelowIt) {
    engine::SceneObject* crate = Object("Crate", {0, 5});
    engine::BoxCollider2D* box = Box(crate, {1, 1});
    engine::SceneObject* lid = Object("Lid", {0, 0.6f}, 0, crate);
    engine::BoxCollider2D* lidBox = Box(lid, {1, 0.2f});
    Steps(1);
    auto made = engine::Component::Make<engine::Body2D>();
    made->SetEnabled(false);
    auto* body = static_cast<engine::Body2D*>(crate->Attach(std::move(made)));
    Steps(1);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_EQ(lidBox->AttachedBody(), body);
    EXPECT_EQ(crate->Position().y, 5);  // carried, but not simulated while disabled

    body->SetEnabled(true);
    Steps(10);
    EXPECT_LT(crate->Position().y, 5);
    EXPECT_NEAR(lid->Position().y, crate->Position().y + 0.6f, 1e-4f);
}

TEST(ChangeStamps, EachChangeStampsItsObjectWithTheScenesNextCount) {
    engine::Runtime runtime{Options()};
    engine::Scene& scene = runtime.CreateEmptyScene("Stamps");
    engine::SceneObject* parent = scene.CreateObject("Parent");
    engine::SceneObject* o = scene.CreateObject("Object");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool place;
        bool form;
    };
    const Case cases[] = {
        {"local position",
         [&] {
             o->SetLocalPosition({1, 2, 3});
         },
         true, false},
        {"world position",
         [&] {
             o->SetPosition({4, 5, 6});
         },
         true, false},
        {"local rotation", [&] { o->SetLocalRotation(30); }, true, false},
        {"world rotation", [&] { o->SetRotation(60); }, true, false},
        {"scale",
         [&] {
             o->SetLocalScale({2, 2, 1});
         },
         false, true},
        {"layer", [&] { o->SetLayer(kEnemy); }, false, true},
        {"the same layer again", [&] { o->SetLayer(kEnemy); }, false, false},
        {"parent", [&] { o->SetParent(parent); }, true, true},
        {"a parent's move",
         [&] {
             parent->SetLocalPosition({1, 0, 0});
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t place = o->PlaceStamp();
        const std::uint64_t form = o->FormStamp();
        const std::uint64_t before = scene.ChangeClock();
        c.change();
        EXPECT_EQ(o->PlaceStamp() != place, c.place);
        EXPECT_EQ(o->FormStamp() != form, c.form);
        // A new stamp is newer than anything the scene counted before the change.
        EXPECT_EQ(o->PlaceStamp() > before, c.place);
        EXPECT_EQ(o->FormStamp() > before, c.form);
        EXPECT_LE(std::max(o->PlaceStamp(), o->FormStamp()), scene.ChangeClock());
    }
}

}  // namespace
}  // namespace engine::testing
