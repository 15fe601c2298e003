// The letterbox and the two mappings into output pixels, checked against the camera's own
// conversions so that drawing and pointer input agree.
#include "engine/render/view_mapping.hpp"

#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/core/runtime.hpp"

namespace engine::testing {
namespace {

TEST(ViewMapping, TheLetterboxIsTheLargestCentred16By9Rectangle) {
    // The height for a width of 1000 is 1000 * 9 / 16 = 562.5, cut to 562, and the bars share the
    // rest: (1000 - 562) / 2 = 219. A window 1281 wide has one pixel over, and half of it rounds
    // down to an offset of 0. A negative side counts as 0, so -5 x 10 gives an empty rectangle
    // halfway up, at y 5.
    struct Case {
        int w, h;
        ViewRect expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1440, {0, 0, 2560, 1440}},
        {1000, 1000, {0, 219, 1000, 562}},  // bars above and below
        {3000, 720, {860, 0, 1280, 720}},   // bars left and right
        {1281, 720, {0, 0, 1280, 720}},     // an odd pixel stays a bar
        {0, 0, {0, 0, 0, 0}},
        {-5, 10, {0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitLetterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(ViewMapping, WorldPointsLandWhereTheCameraPutsThem) {
    Runtime runtime(RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}});
    Scene& scene = runtime.CreateEmptyScene("Test");
    SceneObject* object = scene.CreateObject("Camera");
    object->SetPosition({3, -2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 4;
    // Position plus shake is (3.5, -1.75), the first of the world points tried below.
    camera->shakeOffset = {0.5f, 0.25f};
    for (ViewRect view :
         {FitLetterbox(1280, 720), FitLetterbox(1000, 1000), FitLetterbox(3000, 720)}) {
        // The camera works in pixels of the view without the bars, so it gets the view's size and
        // not the window's. This must be set before the conversions below.
        camera->screenSize = view.Size();
        const Affine2D toOutput = WorldToOutput(camera->Center(), camera->orthographicSize, view);
        for (Vec2 world : {Vec2{3.5f, -1.75f}, Vec2{0, 0}, Vec2{-4, 7}}) {
            const Vec2 output = toOutput.Apply(world);
            // OutputToView turns the drawn position into the camera's screen coordinates.
            // Comparing there, and then going back to the world, ties drawing and pointer input to
            // the same point.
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
    const ViewRect view = FitLetterbox(1000, 1000);  // 1000 x 562 at y 219
    const Affine2D toOutput = CanvasToOutput(view);
    const Vec2 bottomLeft = toOutput.Apply({0, 0});
    const Vec2 topRight = toOutput.Apply({kCanvasWidth, kCanvasHeight});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    // Output y grows downwards, so the canvas's bottom edge lands on the larger value, 219 + 562 =
    // 781, and its top edge on 219.
    EXPECT_FLOAT_EQ(bottomLeft.y, 219 + 562);
    // Both axes scale by 562 / 720, which puts the right edge at about 999.1 instead of 1000,
    // because the view's height was cut from 562.5 to a whole pixel.
    EXPECT_NEAR(topRight.x, 1000 * 562.0f / 562.5f, 1e-3f) << "uniform scale by height";
    EXPECT_FLOAT_EQ(topRight.y, 219);
}

}  // namespace
}  // namespace engine::testing
