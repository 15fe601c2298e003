// The follow camera: smoothing, dead zone, offset, bounds, keeping a second object in view,
// and letting go of its target.
#include <gtest/gtest.h>

#include "tests/engine/camera/camera_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;

// Drives a follow rig by moving its target, stepping frames and reading where the camera ends up.
// Tests that set damping to zero can expect settled positions after a step; those that keep the
// default damping check the glide, or rely on the first target being snapped to. The framing tests
// add a second object that the rig finds by tag, and the last test builds the same wiring from a
// template.
class FollowCameraTest : public CameraFixture {};

TEST_F(FollowCameraTest, SnapsOntoItsFirstTargetThenFollowsWithSmoothing) {
    // The camera starts 30 units off, so a smoothed first move could not reach the hero in the one
    // frame stepped below.
    cameraObject->SetPosition({-30, 5, -10});
    hero->SetPosition({0, 1});
    rig->SetTarget(hero);
    Step();
    EXPECT_EQ(CameraAt(), (Vec2{0, 1}));
    EXPECT_EQ(cameraObject->Position().z, -10) << "z stays";

    hero->SetPosition({10, 1});
    float last = 0;
    // Each frame must bring the camera closer without reaching the hero, which rules out both
    // stalling and overshoot.
    for (int frame = 1; frame <= 18; ++frame) {
        Step();
        EXPECT_GT(CameraAt().x, last) << "frame " << frame;
        EXPECT_LT(CameraAt().x, 10);
        last = CameraAt().x;
    }
    // 18 frames are one damping time (0.3 s): about 63 % of the way.
    EXPECT_NEAR(CameraAt().x, 6.32f, 0.05f);
    // The hero did not move vertically, so smoothing has nothing to do on this axis.
    EXPECT_EQ(CameraAt().y, 1);
    // Ten more damping times shrink the remaining 3.68 units to less than a thousandth.
    Step(180);
    EXPECT_NEAR(CameraAt().x, 10, 0.01f);
}

TEST_F(FollowCameraTest, StandsStillWhileTheTargetMovesInsideTheDeadZone) {
    // Without smoothing, the dead zone alone decides where the camera stands.
    rig->damping = {0, 0};
    rig->deadZone = {4, 2};  // the target may stray 2 across and 1 up or down
    rig->SetTarget(hero);
    Step();
    struct Move {
        Vec2 hero;
        Vec2 camera;
    };
    // The order matters, as each move starts from where the last one left the camera. In the last
    // row the camera is at (1, 0) and the hero goes to (-4, 3): the edges are 2 and 1 away, so the
    // camera goes to -4 + 2 = -2 and 3 - 1 = 2.
    const Move moves[] = {
        {{1.5f, 0.9f}, {0, 0}},  // inside: not a hair of movement
        {{-2, -1}, {0, 0}},      // on the edge is inside
        {{3, 0}, {1, 0}},        // out: just far enough to hold it on the edge
        {{2, 0}, {1, 0}},        // back inside
        {{-4, 3}, {-2, 2}},
    };
    for (const Move& m : moves) {
        hero->SetPosition(m.hero);
        // More than one frame is stepped so that a camera that kept creeping would be noticed.
        Step(3);
        EXPECT_EQ(CameraAt(), m.camera) << "hero at " << m.hero.x << ", " << m.hero.y;
    }
}

TEST_F(FollowCameraTest, ClearingTheTargetStopsTheCameraWhereItIs) {
    rig->SetTarget(hero);
    Step();
    hero->SetPosition({5, 0});
    // Ten frames are too few to arrive, so the target is cleared in the middle of a glide.
    Step(10);
    const Vec2 stopped = CameraAt();
    rig->ClearTarget();
    EXPECT_EQ(rig->Target(), nullptr);
    hero->SetPosition({50, 20});
    Step(120);
    EXPECT_EQ(CameraAt(), stopped);

    rig->SetTarget(hero);  // a revive: glides back instead of jumping
    Step();
    EXPECT_GT(CameraAt().x, stopped.x);
    // Only a target's first assignment snaps. A jump here would put the camera at 50 in this
    // single frame.
    EXPECT_LT(CameraAt().x, 50);
}

TEST_F(FollowCameraTest, ADestroyedTargetLeavesTheCameraWhereItWas) {
    rig->SetTarget(hero);
    // The hero moves before the first step, so the snap puts the camera right on it and no glide
    // is left to finish.
    hero->SetPosition({3, 4});
    Step();
    scene.Destroy(hero);
    Step(30);
    // The rig must notice the destruction and report no target instead of keeping a stale pointer.
    EXPECT_EQ(rig->Target(), nullptr);
    EXPECT_EQ(CameraAt(), (Vec2{3, 4}));
}

TEST_F(FollowCameraTest, CentresOnTheTargetPlusItsOffsetWithinTheBounds) {
    // Default view: 6 units up and down, 6 × 1280 / 720 across.
    const float halfWidth = Camera().HalfWidth();
    rig->damping = {0, 0};
    rig->offset = {0, 2};
    rig->useBounds = true;
    rig->boundsMin = {-20, -5};
    rig->boundsMax = {20, 15};
    rig->SetTarget(hero);
    struct Case {
        Vec2 hero;
        Vec2 camera;
    };
    // With a half width of about 10.67 the centre may lie between -9.33 and 9.33 across, and
    // between -5 + 6 = 1 and 15 - 6 = 9 up. A hero at y = -50 asks for -48 and gets 1.
    const Case cases[] = {
        {{0, 0}, {0, 2}},
        {{100, 0}, {20 - halfWidth, 2}},
        {{-100, -50}, {-20 + halfWidth, 1}},
        {{0, 100}, {0, 9}},
    };
    for (const Case& c : cases) {
        hero->SetPosition(c.hero);
        Step();
        EXPECT_NEAR(CameraAt().x, c.camera.x, 1e-4f) << c.hero.x << ", " << c.hero.y;
        EXPECT_NEAR(CameraAt().y, c.camera.y, 1e-4f) << c.hero.x << ", " << c.hero.y;
    }
    rig->boundsMax.x = -19;  // narrower than the view: centred on the bounds
    Step();
    EXPECT_NEAR(CameraAt().x, -19.5f, 1e-4f);
}

class FramingTest : public CameraFixture {
  protected:
    // The member declared below is initialised before this body runs, so the object can be tagged
    // here.
    FramingTest() {
        rig->damping = {0, 0};
        rig->offset = {0, 2};
        rig->frameTag = "Framed";
        rig->frameOffset = {0, 1.5f};
        rig->frameMargin = {4, 2.5f};
        rig->SetTarget(hero);
        other->SetTag("Framed");
    }
    engine::SceneObject* other = scene.CreateObject("Other");
};

TEST_F(FramingTest, KeepsTheTaggedObjectInViewBesideTheTarget) {
    // The view is 6 up and down, 6 × 1280 / 720 across; the framed points must stay 4 from
    // the sides and 2.5 from the top and bottom, so 6.67 across and 3.5 up from the centre.
    const float inner = Camera().HalfWidth() - 4;
    struct Case {
        const char* what;
        Vec2 hero;
        Vec2 other;
        Vec2 camera;
    };
    // The framed point is 1.5 above the object. In the last row it lies at 5 + 1.5 = 6.5, so the
    // centre must rise to 6.5 - 3.5 = 3. When both cannot fit, the target wins: it is held 6.67
    // from the centre and the other object is left out.
    const Case cases[] = {
        {"close by: on the target as ever", {0, 0}, {3, 0}, {0, 2}},
        {"far right: both kept in", {0, 0}, {10, 0}, {10 - inner, 2}},
        {"far left: both kept in", {5, 0}, {-6, 0}, {-6 + inner, 2}},
        {"too far for one view: the target at the side", {0, 0}, {30, 0}, {inner, 2}},
        {"too far on the other side", {0, 0}, {-30, 0}, {-inner, 2}},
        {"high above: the view rises", {0, 0}, {1, 5}, {0, 3}},
    };
    for (const Case& c : cases) {
        hero->SetPosition(c.hero);
        other->SetPosition(c.other);
        Step();
        EXPECT_NEAR(CameraAt().x, c.camera.x, 1e-4f) << c.what;
        EXPECT_NEAR(CameraAt().y, c.camera.y, 1e-4f) << c.what;
    }
}

TEST_F(FramingTest, FollowsTheTargetAloneOnceTheObjectIsGoneAndFindsTheNextOne) {
    hero->SetPosition({0, 0});
    other->SetPosition({12, 0});
    Step();
    EXPECT_GT(CameraAt().x, 0);

    // Deactivating counts as gone, although the object still exists and keeps its tag.
    other->SetActive(false);
    Step();
    EXPECT_EQ(CameraAt(), (Vec2{0, 2})) << "no longer framed from the next frame on";

    engine::SceneObject* next = scene.CreateObject("Next");
    next->SetTag("Framed");
    next->SetPosition({-12, 0});
    Step(30);  // found within a quarter of a second
    EXPECT_LT(CameraAt().x, 0);
    EXPECT_EQ(rig->Framed(), next);
}

TEST_F(FramingTest, TheBoundsStillWin) {
    rig->useBounds = true;
    rig->boundsMin = {-20, -5};
    rig->boundsMax = {20, 15};
    hero->SetPosition({15, 0});
    other->SetPosition({30, 0});
    Step();
    // Framing alone would move the centre to 15 + 6.67 = 21.67. The bounds have to be applied
    // after it, which leaves 9.33 and the other object out of view.
    EXPECT_NEAR(CameraAt().x, 20 - Camera().HalfWidth(), 1e-4f);
}

TEST_F(FollowCameraTest, APausedGameHoldsASmoothedCameraStill) {
    rig->SetTarget(hero);
    // This step uses up the snap before the pause, so any later movement is smoothing.
    Step();
    hero->SetPosition({8, 0});
    runtime.GetTime().SetTimeScale(0);
    Step(60);
    EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
    runtime.GetTime().SetTimeScale(1);
    Step();
    EXPECT_GT(CameraAt().x, 0);
}

TEST_F(FollowCameraTest, ARigBesideTheCameraIsWiredFromData) {
    // References are written as paths that begin with the template's root name. The rig sits on an
    // object of its own and is told which camera to move.
    engine::Json doc = {
        {"object",
         {{"name", "Level"},
          {"children",
           {{{"name", "Hero"}, {"position", {4, 1}}},
            {{"name", "View"}, {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
            {{"name", "Rig"},
             {"components",
              {{{"type", "FollowCamera"},
                {"Follow", "Level/Hero"},
                {"camera", "Level/View"},
                {"offset", {0, 1}},
                {"noise", {{"amplitude", 0.5}, {"frequency", 4}}}}}}}}}}}};
    engine::SceneObject* level = scene.Spawn(runtime.Templates().Add("CameraRig", doc), {0, 0});
    auto* follow = level->FindChild("Rig")->GetComponent<engine::FollowCamera>();
    engine::SceneObject* view = level->FindChild("View");
    // The path is already resolved when the spawn returns, before any frame has run.
    EXPECT_EQ(follow->Target(), level->FindChild("Hero"));
    EXPECT_EQ(follow->noise.amplitude, 0.5f);
    Step();
    // The first target is snapped to, so one step gives (4, 1) + (0, 1). The noise settings alone
    // must not shift the camera.
    EXPECT_EQ(view->Position().XY(), (Vec2{4, 2}));
    EXPECT_EQ(level->FindChild("Rig")->Position().XY(), (Vec2{0, 0})) << "the rig itself stays";
}

}  // namespace
}  // namespace engine::testing
