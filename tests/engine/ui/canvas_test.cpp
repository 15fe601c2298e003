// Rect layout on a canvas as wide as the screen, clear of a phone's notch, and window pixels
// mapped onto it.
#include "engine/ui/canvas.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget_system.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;

// One layout to try and the rect it must give. The anchors are fractions of the parent's rect, and
// `position` moves the pivot away from the anchor. On an axis where the two anchors differ, `size`
// is added to the span between them, so a negative size leaves a margin.
struct LayoutCase {
    const char* what;
    Vec2 anchor;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 size;
    Vec2 position;
    Vec2 scale;
    Vec2 expectMin;
    Vec2 expectMax;
};

// Each LayoutCase runs as a test of its own, with a fresh runtime and scene, so no case sees
// another's elements.
class CanvasLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayout, AnchorsPivotsAndOffsetsMapToCanvasPixels) {
    const LayoutCase& c = GetParam();
    engine::Runtime runtime(UiFixtureOptions());
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* element = scene.CreateObject("Element", canvas);
    auto* rect = element->AddComponent<engine::UiRect>();
    rect->anchor = c.anchor;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->size = c.size;
    // The object's own transform carries the offset and the scale; UiRect holds just the anchors,
    // pivot and size.
    element->SetLocalPosition({c.position.x, c.position.y, 0});
    element->SetLocalScale({c.scale.x, c.scale.y, 1});

    // The rect is read straight after the fields are set, with no frame run in between.
    engine::CanvasRect r = rect->Rect();
    EXPECT_FLOAT_EQ(r.min.x, c.expectMin.x);
    EXPECT_FLOAT_EQ(r.min.y, c.expectMin.y);
    EXPECT_FLOAT_EQ(r.max.x, c.expectMax.x);
    EXPECT_FLOAT_EQ(r.max.y, c.expectMax.y);
}

constexpr Vec2 kPoint{-1, -1};  // anchorMax: same as anchor
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kOne{1, 1};

// Expected values are for a 1280 x 720 canvas. Bottom right corner: anchor {1, 0} is the point
// (1280, 0), the offset {-20, 30} puts the pivot at (1260, 30), and a 120 x 80 rect ending there
// on the right spans x 1140 to 1260 and y 30 to 110. Stretched: the 1280 x 720 span plus {-40,
// -40} is 1240 x 680, centred, so 20 px stay free on every side.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasLayout,
    ::testing::Values(
        LayoutCase{
            "centred", kCentre, kPoint, kCentre, {100, 50}, {}, kOne, {590, 335}, {690, 385}},
        LayoutCase{"offset from the centre",
                   kCentre,
                   kPoint,
                   kCentre,
                   {100, 50},
                   {-300, 100},
                   kOne,
                   {290, 435},
                   {390, 485}},
        LayoutCase{"bottom right corner, pivot on the corner",
                   {1, 0},
                   kPoint,
                   {1, 0},
                   {120, 80},
                   {-20, 30},
                   kOne,
                   {1140, 30},
                   {1260, 110}},
        LayoutCase{"top left, pivot centred",
                   {0, 1},
                   kPoint,
                   kCentre,
                   {80, 80},
                   {60, -60},
                   kOne,
                   {20, 620},
                   {100, 700}},
        LayoutCase{"stretched with a margin",
                   {0, 0},
                   {1, 1},
                   kCentre,
                   {-40, -40},
                   {},
                   kOne,
                   {20, 20},
                   {1260, 700}},
        LayoutCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {}, kOne, {0, 660}, {1280, 720}},
        LayoutCase{"scaled about its pivot",
                   kCentre,
                   kPoint,
                   {0, 0},
                   {100, 100},
                   {},
                   {2, 0.5f},
                   {640, 360},
                   {840, 410}},
        LayoutCase{"mirrored scale still covers its rect",
                   kCentre,
                   kPoint,
                   kCentre,
                   {100, 100},
                   {},
                   {-1, 1},
                   {590, 310},
                   {690, 410}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // Test names may hold just letters, digits and underscores, so "top left, pivot
            // centred" becomes "top_left__pivot_centred". Names must also be unique: two labels
            // that differ in punctuation alone would clash. The cast matters because isalnum is
            // undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(CanvasNesting, ChildrenLayOutOnTheirParentsRectAndGroupsPassItOn) {
    engine::Runtime runtime(UiFixtureOptions());
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // A 400 x 200 panel in the bottom-left corner, 10 px in.
    engine::SceneObject* panel = scene.CreateObject("Panel", canvas);
    auto* panelRect = panel->AddComponent<engine::UiRect>();
    panelRect->anchor = {0, 0};
    panelRect->pivot = {0, 0};
    panelRect->size = {400, 200};
    panel->SetLocalPosition({10, 10, 0});
    // A plain group inside it, moved 5 px right: it passes the panel's rect on, moved.
    engine::SceneObject* group = scene.CreateObject("Group", panel);
    group->SetLocalPosition({5, 0, 0});
    // A 50 x 50 badge in the group's top-right corner.
    engine::SceneObject* badge = scene.CreateObject("Badge", group);
    auto* badgeRect = badge->AddComponent<engine::UiRect>();
    badgeRect->anchor = {1, 1};
    badgeRect->pivot = {1, 1};
    badgeRect->size = {50, 50};

    // The panel covers (10, 10) to (410, 210); the group passes that on as (15, 10) to (415, 210).
    // The badge's top-right corner sits on the group's, so its min is (415 - 50, 210 - 50).
    engine::CanvasRect r = engine::CanvasRectOf(*badge);
    EXPECT_EQ(r.min, (Vec2{365, 160}));
    EXPECT_EQ(r.max, (Vec2{415, 210}));
    // Moving the panel's object moves everything inside it.
    panel->SetLocalPosition({110, 10, 0});
    EXPECT_EQ(engine::CanvasRectOf(*badge).min, (Vec2{465, 160}));
    // The canvas object has no UiRect, yet it has a rect too: the whole canvas, unchanged by what
    // moves inside it.
    EXPECT_EQ(engine::CanvasRectOf(*canvas).max, engine::Canvas::kReferenceSize);
}

// Gives back whatever insets the test sets, with no conversion, so the expected rects can be
// worked out by hand.
struct FixedSafeArea : engine::SafeArea {
    engine::SafeInsets insets;
    engine::SafeInsets Insets() const override { return insets; }
    void SetWindowInsets(engine::SafeInsets points) override { insets = points; }
};

// A 20:9 screen, one pixel a canvas pixel, with a notch on the left, a rounded corner on the
// right and a home bar below.
TEST(CanvasSafeArea, PointAnchoredElementsKeepClearOfTheNotchAndStretchedOnesFillTheScreen) {
    engine::Runtime runtime(UiFixtureOptions());
    runtime.Input().SetScreenSize({1600, 720});
    FixedSafeArea safe;
    // In order: left, top, right, bottom. The part clear of them runs from (60, 30) to (1580,
    // 720).
    safe.insets = {60, 0, 20, 30};
    runtime.Provide<engine::SafeArea>(&safe);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The pivot keeps its default, the centre, so `at` is where the element's middle lies relative
    // to its anchor.
    const auto element = [&](const char* name, engine::SceneObject* parent, Vec2 anchor,
                             Vec2 anchorMax, Vec2 size, Vec2 at) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->anchor = anchor;
        rect->anchorMax = anchorMax;
        rect->size = size;
        o->AddComponent<engine::UiImage>();
        o->SetLocalPosition({at.x, at.y, 0});
        return o;
    };
    const Vec2 point{-1, -1};
    engine::SceneObject* controls = scene.CreateObject("Controls", canvas);  // a plain group
    struct Case {
        engine::SceneObject* object;
        Vec2 min, max;
    };
    // Made ahead of the table because the badge in the last row needs it as its parent.
    engine::SceneObject* panel = element("Panel", canvas, {0.5f, 0.5f}, point, {200, 200}, {});
    // Insets count per axis, and just where the anchor is a point. The stick's centre is (100 +
    // 60, 100 + 30). The bar stretches across the full 1600 px but is raised by 30, to y 10 to 50.
    // The badge is centred on the panel's corner (720, 275), which has already been moved, so the
    // insets are not added a second time.
    const Case cases[] = {
        {element("Stick", controls, {0, 0}, point, {100, 100}, {100, 100}), {110, 80}, {210, 180}},
        {element("Pause", canvas, {1, 1}, point, {60, 60}, {-50, -50}), {1500, 640}, {1560, 700}},
        {element("Backdrop", canvas, {0, 0}, {1, 1}, {0, 0}, {}), {0, 0}, {1600, 720}},
        {element("Bar", canvas, {0, 0}, {1, 0}, {0, 40}, {}), {0, 10}, {1600, 50}},
        {panel, {720, 275}, {920, 475}},  // centred on the safe part
        {element("Badge", panel, {0, 0}, point, {20, 20}, {}), {710, 265}, {730, 285}},
    };
    runtime.Frame(kFrame);
    const engine::WidgetSystem& widgets = scene.System<engine::WidgetSystem>();
    const auto expectNear = [](Vec2 seen, Vec2 expected) {
        EXPECT_NEAR(seen.x, expected.x, 0.01f);
        EXPECT_NEAR(seen.y, expected.y, 0.01f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->Name());
        const engine::CanvasRect r = engine::CanvasRectOf(*c.object);
        expectNear(r.min, c.min);
        expectNear(r.max, c.max);
        // The rect worked out from the object and the one the widget system keeps have to agree,
        // or a widget would be laid out in one place and measured in another. The ASSERT ends the
        // test before a null placement is read.
        const engine::WidgetPlacement* placed = widgets.PlacementOf(*c.object);
        ASSERT_NE(placed, nullptr);
        SCOPED_TRACE("as the widget system lays it out");
        expectNear(placed->rect.min, c.min);
        expectNear(placed->rect.max, c.max);
    }
}

struct ScreenCase {
    Vec2 screenSize;
    Vec2 screen;
    Vec2 canvas;
};

// The scale is the view's height over 720. At 1500 x 675 it is 0.9375, so the canvas is 1600 wide.
// At 2000 x 720 the view stops at 1680, leaving bars of 160, so x 1000 maps to 840. At 1200 x 1200
// the view is 900 tall between bars of 150, and the scale is 1.25.
TEST(CanvasScaling, WindowPixelsMapOntoACanvasAsWideAsTheWindow) {
    const ScreenCase cases[] = {
        {{1280, 720}, {100, 200}, {100, 200}},   // the reference size itself
        {{2560, 1440}, {200, 400}, {100, 200}},  // twice as large
        {{1920, 1200}, {0, 0}, {0, 0}},          // 16:10: a narrower canvas, no bars
        {{1920, 1200}, {1920, 1200}, {1152, 720}},
        {{1500, 675}, {1500, 675}, {1600, 720}},  // 20:9: a wider one
        {{2000, 720}, {160, 0}, {0, 0}},          // beyond 21:9: bars at the sides
        {{2000, 720}, {1000, 360}, {840, 360}},
        {{1200, 1200}, {0, 150}, {0, 0}},  // beyond 4:3: bars above and below
        {{1200, 1200}, {1200, 1050}, {960, 720}},
    };
    for (const ScreenCase& c : cases) {
        Vec2 canvas = engine::Canvas::ScreenToCanvas(c.screen, c.screenSize);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3) << c.screenSize.x << "x" << c.screenSize.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3) << c.screenSize.x << "x" << c.screenSize.y;
        // Mapping the result back must return the starting pixel, so the two conversions stay
        // inverses, bars included.
        Vec2 back = engine::Canvas::CanvasToScreen(canvas, c.screenSize);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

// Adds nothing to ControlsTest; it gives these tests a suite name of their own.
class CanvasTouch : public ControlsTest {};

// The jump button is anchored 150 px in from the canvas's bottom right corner, which is the
// window's on any window between 4:3 and 21:9.
TEST_F(CanvasTouch, TouchesHitTheButtonThatFollowsTheWindowsEdge) {
    struct Case {
        Vec2 window;
        Vec2 jump;    // the jump button's centre, window pixels from the bottom left
        Vec2 nobody;  // where a fixed 16:9 layout would have it, or a bar
    };
    // In the first row the canvas is 1152 wide, so the button is at 1002, times 5/3 is 1670; a
    // 1280-wide layout would put it at 1130, which is 1883. In the last row the view starts at
    // 840, so the button is at 840 + 1530, and x 800 falls in the left bar.
    const Case cases[] = {
        {{1920, 1200}, {1670, 250}, {1883, 250}},         // 16:10: 5/3 pixels a canvas pixel
        {{1750, 750}, {1593.75f, 156.25f}, {1177, 156}},  // 21:9: a 1680-pixel canvas
        {{3360, 720}, {2370, 150}, {800, 150}},           // wider than 21:9: 840 px bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        runtime.Input().SetScreenSize(c.window);
        TouchDown(1, c.jump);
        TouchUp(1, c.jump);
        TouchDown(2, c.nobody);
        TouchUp(2, c.nobody);
        // Checked after both touches, so an exact match also shows that the second one reached no
        // button. Calls left over from one window size would fail the next.
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"jump down", "jump up", "jump click"}));
    }
}

}  // namespace
}  // namespace engine::testing
