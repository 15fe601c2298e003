// What the widgets draw: hierarchy order, canvas order, labels on the interface and in the
// world, the slider's fill and gradient, the pressed look, hiding with the gamepad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gradient.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Color;
using engine::DrawItem;
using engine::Vec2;

// Builds small widget trees by code in an empty scene and reads back the draw items collected from
// it, so no test here depends on the layout of the Controls scene.
class WidgetDrawing : public ::testing::Test {
  protected:
    void SetUp() override { RegisterComponents(); }

    // The anchors keep their defaults, which centre the element on its parent: 200 x 40 on a 1280
    // x 720 canvas spans x 540..740 and y 340..380.
    engine::SceneObject* Element(const char* name, engine::SceneObject* parent, Vec2 size) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::UiRect>()->size = size;
        return o;
    }
    // No sprite is set, so the image is drawn as a plain Rect item. RectOrder relies on that and
    // uses the red channel as the element's tag.
    engine::UiImage* Picture(engine::SceneObject* o, Color color) {
        auto* image = o->AddComponent<engine::UiImage>();
        image->color = color;
        return image;
    }
    /// The rect items in drawing order, by colour red channel (each test colours its own).
    std::vector<float> RectOrder() {
        engine::DrawList list;
        engine::CollectDrawables(scene, list);
        std::vector<float> reds;
        // SortedOrder gives indices into Items, which by itself is not in drawing order.
        for (std::size_t i : list.SortedOrder()) {
            const DrawItem& item = list.Items()[i];
            if (item.kind == DrawItem::Kind::Rect) reds.push_back(item.rect.color.r);
        }
        return reds;
    }
    engine::DrawList Drawn() {
        engine::DrawList list;
        engine::CollectDrawables(scene, list);
        return list;
    }

    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // a reference obtained from the runtime.
    engine::Runtime runtime{UiFixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
};

TEST_F(WidgetDrawing, HierarchyOrderPutsChildrenAndLaterSiblingsOnTopUnlessTheCanvasSaysOtherwise) {
    // The images are added in an order unlike the hierarchy's, so that component order
    // cannot pass for it.
    engine::SceneObject* back = scene.CreateObject("Back");
    auto* backCanvas = back->AddComponent<engine::Canvas>();
    engine::SceneObject* front = scene.CreateObject("Front");
    front->AddComponent<engine::Canvas>();
    engine::SceneObject* second = Element("Second", back, {10, 10});
    engine::SceneObject* first = Element("First", back, {10, 10});
    engine::SceneObject* child = Element("Child", second, {10, 10});
    Picture(child, {0.3f, 0, 0, 1});
    Picture(first, {0.4f, 0, 0, 1});
    Picture(second, {0.2f, 0, 0, 1});
    Picture(Element("OnFront", front, {10, 10}), {0.9f, 0, 0, 1});
    runtime.Frame(kFrame);
    // Second (0.2) lies under its Child (0.3), and First (0.4), made after Second, covers that
    // whole subtree although Child is deeper. Front was created after Back and no sort order is
    // set yet, so 0.9 comes last. The floats compare exactly because the colours must arrive
    // unchanged.
    EXPECT_EQ(RectOrder(), (std::vector<float>{0.2f, 0.3f, 0.4f, 0.9f}));

    backCanvas->sortOrder = 5;  // the back canvas now draws over the front one
    runtime.Frame(kFrame);
    // The canvas moves as a block: the order 0.2, 0.3, 0.4 inside it stays as it was.
    EXPECT_EQ(RectOrder(), (std::vector<float>{0.9f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(WidgetDrawing, LabelsStandOnTheirRectOnTheInterfaceAndAtTheirObjectInTheWorld) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* box = Element("Box", canvas, {200, 40});  // x 540..740, y 340..380
    auto* label = box->AddComponent<engine::TextLabel>();
    label->text = "Wave 1";
    label->fontSize = 24;
    label->font = engine::FontFace::Georgian;

    engine::SceneObject* banner = scene.CreateObject("Banner");
    banner->SetPosition({3, 4, 0});
    // The unequal scales show which one the text follows: font size 0.5 times the y scale of 2
    // gives the 1.0 expected below, while the x scale would give 0.75.
    banner->SetLocalScale({1.5f, 2, 1});
    auto* world = banner->AddComponent<engine::TextLabel>();
    world->text = "30";
    world->worldSpace = true;
    world->fontSize = 0.5f;
    world->color = {0, 1, 0, 1};
    runtime.Frame(kFrame);

    struct Case {
        engine::TextAlign align;
        Vec2 at;
    };
    // The alignment picks the left edge, centre or right edge of the rect as the text's position,
    // with y staying at mid-height. Item is read without a frame in between, so it has to work
    // from the label's current fields.
    for (Case c :
         {Case{engine::TextAlign::Left, {540, 360}}, Case{engine::TextAlign::Center, {640, 360}},
          Case{engine::TextAlign::Right, {740, 360}}}) {
        label->alignment = c.align;
        engine::TextItem item = label->Item();
        EXPECT_EQ(item.position, c.at);
        EXPECT_EQ(item.align, c.align);
    }
    engine::DrawList list = Drawn();
    // Returns an iterator into list, so list has to outlive each use of it. The ASSERT_NE checks
    // below end the test before a missing label's end iterator could be dereferenced.
    auto find = [&](const char* text) {
        return std::find_if(list.Items().begin(), list.Items().end(),
                            [&](const DrawItem& i) { return i.text.text == text; });
    };
    ASSERT_NE(find("Wave 1"), list.Items().end());
    EXPECT_EQ(find("Wave 1")->space, engine::DrawSpace::Screen);
    EXPECT_EQ(find("Wave 1")->text.face, engine::FontFace::Georgian);
    EXPECT_FLOAT_EQ(find("Wave 1")->text.size, 24);
    ASSERT_NE(find("30"), list.Items().end());
    EXPECT_EQ(find("30")->space, engine::DrawSpace::World);
    EXPECT_EQ(find("30")->text.position, (Vec2{3, 4}));
    EXPECT_FLOAT_EQ(find("30")->text.size, 1.0f);  // grows with its object's scale
    EXPECT_EQ(find("30")->text.color, (Color{0, 1, 0, 1}));
}

TEST_F(WidgetDrawing, SliderStretchesItsFillToTheValueAndColoursItFromTheGradient) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* bar = Element("Bar", canvas, {400, 20});  // x 440..840
    auto* slider = bar->AddComponent<engine::Slider>();
    // With zero size and anchors on opposite corners, the fill covers just the span between its
    // anchors, so its height follows the bar (y 350..370) and its width can follow the value.
    engine::SceneObject* fill = Element("Fill", bar, {0, 0});
    fill->GetComponent<engine::UiRect>()->anchor = {0, 0};
    fill->GetComponent<engine::UiRect>()->anchorMax = {1, 1};
    // Starts out in the default white, so the colours checked below can only come from the
    // slider's gradient.
    Picture(fill, {});
    slider->fill = fill;
    slider->maxValue = 200;
    // The key at 1 is listed before the key at 0, so the blend must not depend on list order.
    slider->gradient.keys = {{1, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}};  // red empty, green full

    struct Case {
        float value;
        float normalised;
        float right;  // fill's right edge, canvas pixels
        Color color;
    };
    // For the second case, 50 of 200 is 0.25, which puts the right edge at 440 + 0.25 * 400 = 540
    // and mixes a quarter of green with three quarters of red.
    const Case cases[] = {{200, 1, 840, {0, 1, 0, 1}},
                          {50, 0.25f, 540, {0.75f, 0.25f, 0, 1}},
                          {-20, 0, 440, {1, 0, 0, 1}},   // below 0: an empty bar
                          {500, 1, 840, {0, 1, 0, 1}}};  // above the maximum: full
    for (const Case& c : cases) {
        // Writing the field directly skips the clamping in SetValue, so -20 and 500 reach the
        // slider as they are. The frame that follows brings the fill and its colour up to date.
        slider->value = c.value;  // game code writes the value during its ticks
        runtime.Frame(kFrame);
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalised) << c.value;
        engine::CanvasRect r = engine::CanvasRectOf(*fill);
        EXPECT_FLOAT_EQ(r.min.x, 440) << c.value;
        EXPECT_FLOAT_EQ(r.max.x, c.right) << c.value;
        EXPECT_FLOAT_EQ(r.min.y, 350);
        EXPECT_FLOAT_EQ(r.max.y, 370);
        Color got = fill->GetComponent<engine::UiImage>()->color;
        EXPECT_NEAR(got.r, c.color.r, 1e-5) << c.value;
        EXPECT_NEAR(got.g, c.color.g, 1e-5) << c.value;
    }
    // Unlike a direct write, SetValue clamps what it stores, and the new value can be read back at
    // once.
    slider->SetValue(-5);
    EXPECT_EQ(slider->value, 0);
    // Value and maximum are now both 0, and the quotient 0/0 would be NaN. An empty bar is
    // expected instead.
    slider->maxValue = 0;
    EXPECT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(WidgetDrawing, PicturesFillTheirRectWhateverTheSheetsPivotAndMayKeepTheirProportions) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* box = Element("Picture", canvas, {400, 100});  // x 440..840, y 310..410
    auto* image = box->AddComponent<engine::UiImage>();
    image->sprite = "weapon_ak47";  // its pivot is the grip, well off the centre
    runtime.Frame(kFrame);
    // Collects afresh on each call and returns a copy, since the list is gone when the lambda
    // ends. EXPECT_EQ does not stop the lambda, so at(0) makes an empty list throw rather than
    // read out of bounds.
    auto sprite = [&] {
        engine::DrawList list = Drawn();
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().at(0).sprite;
    };
    // Without the sheets at hand the interface sheets' centre pivot is assumed.
    EXPECT_EQ(sprite().transform.offset, (Vec2{640, 360}));

    engine::SpriteLibrary library(TW_ASSETS_DIR "/sprites");
    // The runtime is given a pointer to a local, and as a fixture member it outlives this test
    // body. The library therefore has to be withdrawn again before the body ends.
    runtime.Provide<engine::SpriteLibrary>(&library);
    runtime.Frame(kFrame);
    const engine::SpriteSheet& sheet = *library.Find("weapon_ak47");
    // The renderer puts the pivot at the offset and stretches the frame to the size: the
    // picture's corners are then the rect's.
    engine::SpriteItem item = sprite();
    EXPECT_EQ(item.size, (Vec2{400, 100}));
    // Going back from the offset by pivot times size gives the rect's minimum corner. A pivot of
    // 0.25, for example, would need an offset of 540, and 540 - 0.25 * 400 = 440.
    EXPECT_NEAR(item.transform.offset.x - sheet.pivot.x * item.size.x, 440, 1e-3);
    EXPECT_NEAR(item.transform.offset.y - sheet.pivot.y * item.size.y, 310, 1e-3);

    image->preserveAspect = true;
    item = sprite();
    float aspect = static_cast<float>(sheet.frameWidth) / static_cast<float>(sheet.frameHeight);
    EXPECT_NEAR(item.size.x / item.size.y, aspect, 1e-4);
    // The picture may not exceed the rect in either direction, and the next check wants it to
    // touch the rect's limit in at least one. With the aspect fixed, that leaves only the largest
    // size that fits.
    EXPECT_TRUE(item.size.x <= 400 + 1e-3 && item.size.y <= 100 + 1e-3);
    EXPECT_TRUE(std::fabs(item.size.x - 400) < 1e-3 || std::fabs(item.size.y - 100) < 1e-3);
    // The offset marks the pivot, so the centre lies (0.5 - pivot) * size away from it. It has to
    // remain the rect's centre when the picture shrinks.
    Vec2 centre{item.transform.offset.x + (0.5f - sheet.pivot.x) * item.size.x,
                item.transform.offset.y + (0.5f - sheet.pivot.y) * item.size.y};
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    runtime.Provide<engine::SpriteLibrary>(nullptr);
}

TEST(WidgetGradient, KeysInAnyOrderBlendLinearlyAndHoldTheirEndColours) {
    engine::Gradient g;
    EXPECT_EQ(g.Evaluate(0.5f), (Color{}));  // no keys: white
    g.keys = {{0.8f, {0, 0, 1, 1}}, {0.2f, {1, 0, 0, 0}}, {0.5f, {0, 1, 0, 1}}};
    struct Case {
        float t;
        Color c;
    };
    // 0.35 is halfway between the keys at 0.2 and 0.5, so red, green and alpha are each 0.5: alpha
    // blends like the colours. Positions before 0.2 or after 0.8 take the nearest key's colour,
    // even outside 0..1.
    const Case cases[] = {{-1, {1, 0, 0, 0}},   {0, {1, 0, 0, 0}},
                          {0.2f, {1, 0, 0, 0}}, {0.35f, {0.5f, 0.5f, 0, 0.5f}},
                          {0.5f, {0, 1, 0, 1}}, {0.65f, {0, 0.5f, 0.5f, 1}},
                          {1, {0, 0, 1, 1}},    {7, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.c.r, 1e-5) << c.t;
        EXPECT_NEAR(got.g, c.c.g, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.c.b, 1e-5) << c.t;
        EXPECT_NEAR(got.a, c.c.a, 1e-5) << c.t;
    }
}

class WidgetLooks : public ControlsTest {};

TEST_F(WidgetLooks, PressedButtonsDarkenAndGamepadUseHidesTheOnScreenControlsUntilTheNextTouch) {
    // Lists the sheets of the sprites the scene would draw at this moment, so a hidden control
    // shows up as a count of 0.
    auto spritesDrawn = [&] {
        engine::DrawList list;
        engine::CollectDrawables(*scene, list);
        std::vector<std::string> sheets;
        for (const DrawItem& item : list.Items()) {
            if (item.kind == DrawItem::Kind::Sprite) sheets.push_back(item.sprite.sheet);
        }
        return sheets;
    };
    auto count = [](const std::vector<std::string>& v, const char* sheet) {
        return std::count(v.begin(), v.end(), sheet);
    };
    // SetUp does not set the bindings, so the game's controls table is put in place before the
    // first frame.
    UseGameControls();
    Frame();
    auto* jumpImage = Object("JumpButton").GetComponent<engine::UiImage>();
    EXPECT_EQ(jumpImage->DrawnColor(), (Color{}));
    // The touch helpers run a frame themselves, so the pressed look is already there on return.
    // The check asks only for a darker colour, not for a particular shade.
    TouchDown(1, {1130, 150});
    EXPECT_LT(jumpImage->DrawnColor().r, 1.0f);
    TouchUp(1, {1130, 150});
    EXPECT_EQ(jumpImage->DrawnColor(), (Color{}));
    // No frame runs before the next check: the drawn colour must follow the button's current
    // state. A disabled button turns more transparent but is still drawn, as the count of 1 below
    // shows.
    Object("JumpButton").GetComponent<engine::Button>()->interactable = false;
    EXPECT_LT(jumpImage->DrawnColor().a, 1.0f);

    EXPECT_EQ(count(spritesDrawn(), "ui_button_jump"), 1);
    EXPECT_EQ(count(spritesDrawn(), "ui_button_pause"), 1);
    // Connecting the gamepad and pushing its stick happen in the same frame, and that one frame
    // must be enough to switch over.
    FrameWith([](engine::InputState& in) {
        in.Gamepad().connected = true;
        in.Gamepad().leftStick = {0.9f, 0};
    });
    EXPECT_TRUE(Widgets().GamepadInUse());
    EXPECT_EQ(count(spritesDrawn(), "ui_button_jump"), 0);
    EXPECT_EQ(count(spritesDrawn(), "ui_joystick_knob"), 0);
    EXPECT_EQ(count(spritesDrawn(), "ui_button_pause"), 1);     // not one of the hiding controls
    EXPECT_FLOAT_EQ(Stick("MoveJoystick").Horizontal(), 0.9f);  // hidden, still working
    // This spot holds no widget, so a touch need not land on a control to bring the controls back.
    TouchDown(2, {640, 40});
    EXPECT_FALSE(Widgets().GamepadInUse());
    EXPECT_EQ(count(spritesDrawn(), "ui_button_jump"), 1);
}

}  // namespace
}  // namespace engine::testing
