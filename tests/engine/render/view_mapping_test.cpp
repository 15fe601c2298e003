// The view and the two mappings into output pixels, checked against the camera's own
// conversions so that drawing and pointer input agree.
#include "engine/render/view_mapping.hpp"

#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/core/runtime.hpp"

namespace engine::testing {
namespace {

TEST(ViewMapping, TheViewFillsOutputsFrom4By3To21By9AndBarsTheRest) {
    struct Case {
        int w, h;
        ViewRect expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {833, 375, {0, 0, 833, 375}},       // 20:9: the whole phone
        {915, 412, {0, 0, 915, 412}},       // 20:9 as well, a pixel off
        {1024, 768, {0, 0, 1024, 768}},     // 4:3 exactly
        {875, 375, {0, 0, 875, 375}},       // 21:9 exactly
        {1000, 1000, {0, 125, 1000, 750}},  // taller than 4:3: bars above and below
        {3000, 720, {660, 0, 1680, 720}},   // wider than 21:9: bars left and right
        {878, 375, {1, 0, 875, 375}},       // an odd pixel left over goes right
        {0, 0, {0, 0, 0, 0}},
        {-5, 10, {0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitView(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(ViewMapping, TheCanvasIs720TallAndAsWideAsTheView) {
    struct Case {
        Vec2 view;
        Vec2 canvas;
    } cases[] = {
        {{1280, 720}, {1280, 720}}, {{833, 375}, {1599.36f, 720}}, {{640, 480}, {960, 720}},
        {{4000, 720}, {1680, 720}},  // no view is wider than 21:9, but a bare size may be
        {{0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        const Vec2 canvas = CanvasSizeFor(c.view);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-2f) << c.view.x << "x" << c.view.y;
        EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
    }
}

TEST(ViewMapping, WorldPointsLandWhereTheCameraPutsThem) {
    Runtime runtime(RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}});
    Scene& scene = runtime.CreateEmptyScene("Test");
    SceneObject* object = scene.CreateObject("Camera");
    object->SetPosition({3, -2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 4;
    camera->shakeOffset = {0.5f, 0.25f};
    for (ViewRect view :
         {FitView(1280, 720), FitView(833, 375), FitView(1000, 1000), FitView(3000, 720)}) {
        camera->screenSize = view.Size();
        const Affine2D toOutput = WorldToOutput(camera->Center(), camera->orthographicSize, view);
        for (Vec2 world : {Vec2{3.5f, -1.75f}, Vec2{0, 0}, Vec2{-4, 7}}) {
            const Vec2 output = toOutput.Apply(world);
            const Vec2 seen = OutputToView(output, view);
            const Vec2 expected = camera->WorldToScreen(world);
            EXPECT_NEAR(seen.x, expected.x, 1e-3f);
            EXPECT_NEAR(seen.y, expected.y, 1e-3f);
            const Vec2 back = camera->ScreenToWorld(seen);
            EXPECT_NEAR(back.x, world.x, 1e-4f);
            EXPECT_NEAR(back.y, world.y, 1e-4f);
        }
    }
}

TEST(ViewMapping, TheCanvasFillsTheViewUpsideUp) {
    for (const ViewRect view : {FitView(1000, 1000), FitView(833, 375), FitView(3000, 720)}) {
        const Affine2D toOutput = CanvasToOutput(view);
        const Vec2 bottomLeft = toOutput.Apply({0, 0});
        const Vec2 topRight = toOutput.Apply(CanvasSizeFor(view.Size()));
        EXPECT_FLOAT_EQ(bottomLeft.x, static_cast<float>(view.x));
        EXPECT_FLOAT_EQ(bottomLeft.y, static_cast<float>(view.y + view.height));
        EXPECT_NEAR(topRight.x, static_cast<float>(view.x + view.width), 1e-2f);
        EXPECT_FLOAT_EQ(topRight.y, static_cast<float>(view.y));
    }
}

}  // namespace
}  // namespace engine::testing
