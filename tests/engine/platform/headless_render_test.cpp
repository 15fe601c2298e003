// A small scene drawn headless into the software surface and read back: sprites land where
// the camera says, turned, mirrored, scaled and tinted; text is drawn; the canvas is
// letterboxed; a frame of sprites on one page is one draw call; screenshots are PNG files; a
// run that keeps only its last frame rasterizes that one alone, and one that draws nothing
// opens nothing to draw with.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/text_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine::testing {
namespace {

// The runtime loads its assets from here, and the placeholder test builds its expected log text
// from the same path, so the two cannot drift apart.
const std::filesystem::path kAssets =
    std::filesystem::path(TW_FIXTURES_DIR) / "platform/fixtures/assets";

// Draws whatever items a test gives it.
class Stamp : public Component, public Drawable {
  public:
    // Kept from frame to frame until a test clears it, so a test that draws again with other items
    // must call Clear first.
    DrawList items;
    // Adds each stored item again under its own space, layer and order, so the renderer sorts it
    // among the sprites as usual. A line goes in with its space alone, since AddLine takes no
    // layer or order.
    void Draw(DrawList& list) const override {
        for (const DrawItem& item : items.Items()) {
            switch (item.kind) {
                case DrawItem::Kind::Text:
                    list.AddText(item.space, item.sortLayer, item.sortOrder, item.text);
                    break;
                case DrawItem::Kind::Rect:
                    list.AddRect(item.space, item.sortLayer, item.sortOrder, item.rect);
                    break;
                case DrawItem::Kind::Sprite:
                    list.AddSprite(item.space, item.sortLayer, item.sortOrder, item.sprite);
                    break;
                case DrawItem::Kind::Line:
                    list.AddLine(item.space, item.line);
                    break;
            }
        }
    }
};

// Tests call Open, or OpenPlatform for a certain size or drawing mode, then place objects, then
// call Frame and read pixels with At. The scene belongs to the runtime, not to the platform, so a
// test can replace the platform and draw the same objects again.
struct HeadlessRender : ::testing::Test {
    // Opens a platform that rasterizes every frame and adds the camera. Call it once per test: a
    // second call would add a second camera object to the scene.
    void Open(int width = 1280, int height = 720) {
        OpenPlatform(width, height, HeadlessDrawing::EveryFrame);
        SceneObject* eye = scene.CreateObject("Camera");
        eye->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 5;  // 72 pixels per unit on a 720-pixel view
    }
    // Replaces the platform and leaves scene and camera alone. It returns void because ASSERT_NE
    // needs that in order to return early.
    void OpenPlatform(int width, int height, HeadlessDrawing drawing) {
        SdlPlatformOptions options;
        options.headless = true;
        options.headlessDrawing = drawing;
        options.width = width;
        options.height = height;
        std::string error;
        // The old platform goes before the new one is made. Assigning alone would keep both alive
        // on the one runtime while Create runs.
        platform.reset();
        platform = SdlPlatform::Create(runtime, options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    // Names the object after its sheet and returns the component, so a test can go on to scale,
    // turn or tint it.
    SpriteRenderer* Sprite(const char* sheet, Vec2 at) {
        SceneObject* object = scene.CreateObject(sheet);
        object->SetPosition(at);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sheet = sheet;
        return sprite;
    }
    // Runs one frame of game time and reads the picture back. A failed capture has width 0; it is
    // reported with EXPECT because a function that returns an image cannot use ASSERT, and the
    // empty image is still returned.
    Image Frame() {
        runtime.Frame(1.0f / 60);
        std::string error;
        Image image = platform->CaptureFrame(&error);
        EXPECT_GT(image.width, 0) << error;
        return image;
    }
    // The picture's pixel under a world point.
    static RgbaChannels At(const Image& image, const Camera& camera, Vec2 world) {
        // View coordinates count up from the bottom and image rows down from the top, hence the
        // flip. With the camera at (1, 0.5) and 72 pixels per unit, world (-4.25, 2) is view (262,
        // 468) and so image row 252. The camera's screenSize is set by a frame, so one must have
        // run. No bar offset is added: this holds only where the view fills the output.
        Vec2 view = camera.WorldToScreen(world);
        int x = static_cast<int>(view.x);
        int y = static_cast<int>(camera.screenSize.y - view.y);
        return UnpackRgba(image.At(x, y));
    }

    Runtime runtime{RuntimeOptions{.assetsDir = kAssets, .dataDir = {}}};
    Scene& scene = runtime.CreateEmptyScene("Test");
    // Declared after the runtime, so it is destroyed first, while the runtime it was created with
    // still exists.
    std::unique_ptr<SdlPlatform> platform;
    Camera* camera = nullptr;
};

constexpr RgbaChannels kRed{255, 0, 0, 255};
constexpr RgbaChannels kBlue{0, 0, 255, 255};
constexpr RgbaChannels kBlack{0, 0, 0, 255};

TEST_F(HeadlessRender, SpritesLandWhereTheCameraSaysTurnedMirroredScaledAndTinted) {
    Open();
    camera->Object().SetPosition({1, 0.5f, -10});  // off the origin, to catch a missed centre
    // The arrow is one unit wide and half a unit high: red tail left, blue head right.
    Sprite("arrow", {-4, 2});
    // A negative x scale mirrors about the object's position, so the red tail is now looked for on
    // the right.
    Sprite("arrow", {0, 2})->Object().SetLocalScale({-1, 1, 1});
    // A quarter turn counter-clockwise: the tail that pointed left now points down.
    Sprite("arrow", {-4, -2})->Object().SetRotation(90);
    Sprite("arrow", {3, -2})->Object().SetLocalScale({2, 2, 1});
    // Half of 255 is 127.5, and the table expects 128: the tint is rounded, not cut off.
    Sprite("white", {4, 2})->tint = {0, 1, 0.5f, 1};
    Sprite("margin", {6, -3});  // a trimmed frame keeps its place
    const Image image = Frame();
    ASSERT_EQ(image.width, 1280);
    EXPECT_EQ(camera->screenSize, (Vec2{1280, 720}));

    // The points lie inside one colour or clearly outside the sprite, never on an edge, so
    // rounding to a pixel cannot change the answer.
    struct Case {
        const char* what;
        Vec2 world;
        RgbaChannels expected;
    } cases[] = {
        {"tail", {-4.25f, 2}, kRed},
        {"head", {-3.75f, 2}, kBlue},
        {"left of the sprite", {-4.6f, 2}, kBlack},
        {"mirrored tail", {0.25f, 2}, kRed},
        {"mirrored head", {-0.25f, 2}, kBlue},
        {"turned tail below", {-4, -2.25f}, kRed},
        {"turned head above", {-4, -1.75f}, kBlue},
        {"scaled tail", {2.25f, -2}, kRed},
        {"scaled head", {3.75f, -2}, kBlue},
        {"tinted", {4, 2}, {0, 255, 128, 255}},
        {"trimmed dot", {6, -3 + 0.625f}, {0, 255, 0, 255}},
        {"below the dot", {6, -3 + 0.3f}, kBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(image, *camera, c.world), c.expected) << c.what;
    }
}

// The arrow moves a unit a frame; the picture must show where the last frame left it.
TEST_F(HeadlessRender, OnlyAKeptLastFrameIsRasterizedAndItIsTheLastOne) {
    // The count is taken after four frames and before the capture: 4 when every frame is
    // rasterized, 0 in the other two modes.
    struct Case {
        HeadlessDrawing drawing;
        long long drawnBeforeCapture;
        bool captures;
    } cases[] = {
        {HeadlessDrawing::None, 0, false},
        {HeadlessDrawing::LastFrame, 0, true},
        {HeadlessDrawing::EveryFrame, 4, true},
    };
    // Needed for its camera; the platform it opens is replaced at the start of each case.
    Open();
    SpriteRenderer* arrow = Sprite("arrow", {0, 0});
    std::vector<Image> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drawing));
        OpenPlatform(1280, 720, c.drawing);
        // A wrong size on purpose. Without it the value left by the platform before would satisfy
        // the check below even if this one set nothing.
        camera->screenSize = {1, 1};
        for (int frame = 0; frame < 4; ++frame) {
            // The arrow stands at x = -3, -2, -1 and then 0. In the last frame its tail is at
            // -0.25 and its head at 0.25, while -1.25 was the tail one frame earlier and must be
            // black again.
            arrow->Object().SetPosition({static_cast<float>(frame) - 3, 1});
            runtime.Frame(1.0f / 60);
        }
        EXPECT_EQ(camera->screenSize, (Vec2{1280, 720})) << "sizes are set, drawn or not";
        EXPECT_EQ(platform->Figures().drawn, c.drawnBeforeCapture);
        EXPECT_EQ(platform->Text() != nullptr, c.drawing == HeadlessDrawing::EveryFrame)
            << "the font is opened by the first rasterized frame";
        std::string error;
        Image image = platform->CaptureFrame(&error);
        if (!c.captures) {
            EXPECT_EQ(image.width, 0);
            EXPECT_EQ(error, "no frame was kept to draw");
            EXPECT_EQ(platform->Figures().drawn, 0);
            continue;
        }
        ASSERT_EQ(image.width, 1280) << error;
        // The capture rasterizes once more in both modes: 0 becomes 1 for the kept frame, and 4
        // becomes 5 when every frame was drawn.
        EXPECT_EQ(platform->Figures().drawn, c.drawnBeforeCapture + 1);
        EXPECT_EQ(At(image, *camera, {-0.25f, 1}), kRed) << "the last place's tail";
        EXPECT_EQ(At(image, *camera, {0.25f, 1}), kBlue) << "the last place's head";
        EXPECT_EQ(At(image, *camera, {-1.25f, 1}), kBlack) << "an earlier place";
        pictures.push_back(std::move(image));
    }
    // Only the two capturing modes add a picture. The size is asserted first because the next line
    // indexes both.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "the kept frame, pixel for pixel";
}

TEST_F(HeadlessRender, TextIsDrawnWhereItsAnchorSays) {
    Open();
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    TextItem hello;
    hello.text = "Hello";
    hello.size = 48;
    // Canvas y counts up from the bottom: 80 is image row 640, the middle of the rows 610 to 670
    // searched below. The second text at y 400 is row 320, within 290 to 350.
    hello.position = {640, 80};  // canvas pixels: image rows around 640
    stamp->items.AddText(DrawSpace::Screen, 0, 0, hello);
    TextItem georgian = hello;
    georgian.text = "gamarjoba";
    georgian.face = FontFace::Georgian;
    georgian.align = TextAlign::Left;
    georgian.position = {100, 400};
    stamp->items.AddText(DrawSpace::Screen, 0, 0, georgian);
    const Image image = Frame();

    // Counts the bright pixels in a box whose right and bottom edges are left out. Green alone is
    // enough against a black background.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) ink += UnpackRgba(image.At(x, y)).g > 128;
        }
        return ink;
    };
    EXPECT_GT(inkIn(560, 610, 720, 670), 300) << "Hello, centred on x 640";
    EXPECT_EQ(inkIn(0, 610, 540, 670), 0);
    EXPECT_EQ(inkIn(740, 610, 1280, 670), 0);
    EXPECT_GT(inkIn(100, 290, 400, 350), 300) << "gamarjoba, from x 100 to the right";
    EXPECT_EQ(inkIn(0, 290, 96, 350), 0);
    ASSERT_NE(platform->Text(), nullptr);
    // One layout for each of the two texts. The count must stay at 2 after another frame, which
    // shows that layouts are reused.
    EXPECT_EQ(platform->Text()->CachedLayouts(), 2u);
    Frame();
    EXPECT_EQ(platform->Text()->CachedLayouts(), 2u) << "laid out once, drawn again";
}

// A square output is taller than 4:3: the view is the 1000 x 750 band across its middle,
// on which the canvas is 960 x 720.
TEST_F(HeadlessRender, TheCanvasFillsTheViewWithBarsOnlyBeyond4By3) {
    Open(1000, 1000);
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    stamp->items.AddRect(DrawSpace::Screen, 0, 0, {{0, 0}, {960, kCanvasHeight}, {1, 0, 0, 1}});
    // Drawn over the red by its higher layer. The view scales the canvas by 750 / 720, so 128 x 72
    // becomes about 133 x 75 pixels in the bottom left corner, and the pixel at (50, 855) falls
    // inside it.
    stamp->items.AddRect(DrawSpace::Screen, 1, 0, {{0, 0}, {128, 72}, {0, 0, 1, 1}});
    const Image image = Frame();
    ASSERT_EQ(image.width, 1000);
    EXPECT_EQ(platform->View(), (ViewRect{0, 125, 1000, 750}));
    EXPECT_EQ(camera->screenSize, (Vec2{1000, 750}));
    EXPECT_EQ(runtime.Input().ScreenSize(), (Vec2{1000, 750}));
    EXPECT_EQ(UnpackRgba(image.At(500, 60)), kBlack) << "bar above";
    EXPECT_EQ(UnpackRgba(image.At(500, 940)), kBlack) << "bar below";
    EXPECT_EQ(UnpackRgba(image.At(500, 500)), kRed);
    EXPECT_EQ(UnpackRgba(image.At(995, 500)), kRed) << "the canvas reaches the right edge";
    EXPECT_EQ(UnpackRgba(image.At(50, 125 + 750 - 20)), kBlue) << "canvas origin at bottom left";
    EXPECT_EQ(UnpackRgba(image.At(50, 125 + 20)), kRed);
}

// The page's safe-area insets as the interface gets them: view pixels, less the bars, and
// nothing a page could give that squeezes the interface away.
TEST_F(HeadlessRender, SafeAreaInsetsArePartsOfTheViewOnly) {
    struct Case {
        int width, height;
        SafeInsets given;  // window points (one pixel each, headless)
        SafeInsets expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the square case the view has a bar of 125 pixels above and below, so 150 leaves 25 and
    // 100 leaves 0, not a negative inset. In the last case NaN and negative values become 0, and
    // oversized ones are held to a quarter of the view: 833 / 4 = 208.25 and 375 / 4 = 93.75.
    const Case cases[] = {
        {833, 375, {47, 0, 47, 21}, {47, 0, 47, 21}},                // a notched 20:9 phone
        {1000, 1000, {0, 150, 0, 100}, {0, 25, 0, 0}},               // the bars cover most of it
        {833, 375, {nan, -5, 500, 1e30f}, {0, 0, 208.25f, 93.75f}},  // a quarter at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        OpenPlatform(c.width, c.height, HeadlessDrawing::EveryFrame);
        platform->SetWindowInsets(c.given);
        EXPECT_EQ(platform->Insets(), c.expected);
    }
}

TEST_F(HeadlessRender, SpritesAndTextOnOnePageAreOneDrawCall) {
    Open();
    for (int i = 0; i < 400; ++i) {
        const int row = i / 20;
        SpriteRenderer* s = Sprite(i % 2 ? "arrow" : "white", {i % 20 * 0.4f - 4, row * 0.4f - 4});
        // Neighbours in drawing order keep changing sheet, so a renderer with one texture per
        // sheet would need many draw calls.
        s->sortingOrder = i % 7;  // interleaved sheets and orders
        s->tint.a = 0.9f;         // see-through: blended like the arrows
    }
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    for (int i = 0; i < 20; ++i) {
        TextItem label;
        label.text = "label " + std::to_string(i);
        label.size = 20;
        label.position = {100.0f + i * 50, 600};
        stamp->items.AddText(DrawSpace::Screen, 0, 0, label);
        // The same label again in world units: 0.3 units at 72 pixels each is about 22 pixels
        // high.
        label.size = 0.3f;
        label.position = {i * 0.4f - 4, 3};
        stamp->items.AddText(DrawSpace::World, 0, 0, label);
    }
    Frame();
    EXPECT_EQ(platform->Figures().drawCalls, 1);
    // 400 sprites and 20 labels in each of two spaces. Frame draws the picture and the capture
    // draws it again, so these figures describe one picture and are not running totals.
    EXPECT_EQ(platform->Figures().drawItems, 440);
}

TEST_F(HeadlessRender, GlyphPagesStayBoundedWhateverTheTextAsks) {
    Open();
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    // Thousands of distinct letters at every size, a huge size and a megabyte of text.
    for (int i = 0; i < 400; ++i) {
        TextItem item;
        // Walks the 58 characters from 'A' to 'z' in steps of 13, from a start that shifts by 7
        // per item: item 0 begins "AN".
        for (int k = 0; k < 12; ++k) item.text += static_cast<char>('A' + (i * 7 + k * 13) % 58);
        item.face = i % 2 ? FontFace::Georgian : FontFace::English;
        // 97 different sizes, from 8 to 392 in steps of 4, so the same letter is asked for at many
        // sizes.
        item.size = 8.0f + static_cast<float>(i % 97) * 4;
        const int row = i / 20;
        // A grid of 20 by 20 cells of 64 x 36 fills the 1280 x 720 canvas, so the texts start on
        // screen.
        item.position = {static_cast<float>(i % 20) * 64, static_cast<float>(row) * 36};
        stamp->items.AddText(DrawSpace::Screen, 0, 0, item);
    }
    TextItem huge;
    huge.text = std::string(1 << 20, 'W');
    huge.size = 1e9f;
    stamp->items.AddText(DrawSpace::Screen, 0, 0, huge);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_LE(platform->TexturePageCount(), 1 + SdlRenderer::kMaxGlyphPages);

    // Once the flood is gone, text draws again from fresh glyph pages.
    stamp->items.Clear();
    TextItem hello;
    hello.text = "Hello";
    hello.size = 48;
    hello.position = {640, 80};
    stamp->items.AddText(DrawSpace::Screen, 0, 0, hello);
    // This picture is dropped and the next one is checked, which leaves the text a frame to come
    // back after the flood.
    Frame();
    const Image image = Frame();
    int ink = 0;
    for (int y = 610; y < 670; ++y) {
        for (int x = 560; x < 720; ++x) ink += UnpackRgba(image.At(x, y)).g > 128;
    }
    // Same text, place, box and threshold as in the anchor test, so the text must be as complete
    // as on a fresh platform.
    EXPECT_GT(ink, 300);
}

TEST_F(HeadlessRender, BrokenTransformsDrawNothingAndTheRestStillDraws) {
    Open();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Sprite("arrow", {nan, 0});
    Sprite("arrow", {0, 0})->Object().SetLocalScale({inf, 1, 1});
    // Finite, unlike the two above, but far beyond what a pixel coordinate can hold as an int.
    Sprite("arrow", {1e30f, -1e30f});
    Sprite("arrow", {0, 0})->Object().SetLocalScale({0, 0, 1});
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    stamp->items.AddRect(DrawSpace::World, 0, 0, {{nan, 0}, {1, 1}, {1, 1, 1, 1}});
    stamp->items.AddLine(DrawSpace::World, {{0, 0}, {inf, 0}, {1, 1, 1, 1}});
    TextItem text;
    text.text = "x";
    text.position = {nan, nan};
    stamp->items.AddText(DrawSpace::Screen, 0, 0, text);
    // Added after the broken items, so it shows up only if none of them stops the rest of the
    // list.
    Sprite("arrow", {2, 2});
    const Image image = Frame();
    EXPECT_EQ(At(image, *camera, {1.75f, 2}), kRed);
    // No valid sprite is near this point; colour here would mean that a broken item was smeared
    // over the picture.
    EXPECT_EQ(At(image, *camera, {-3, -3}), kBlack);
}

TEST_F(HeadlessRender, UnknownSheetsShowMagentaAndAreLoggedOnce) {
    // Made before the platform opens, so it also hears what is logged during the opening.
    LogCapture log;
    Open();
    Sprite("no_such_sheet", {0, 0});
    Image image;
    // Three frames, each also captured, ask for the sheet again and again, yet the message may
    // appear only once.
    for (int i = 0; i < 3; ++i) image = Frame();
    EXPECT_EQ(log.Count("Sprite sheet 'no_such_sheet' drawn as a placeholder: no file " +
                        (kAssets / "sprites" / "no_such_sheet.txt").string()),
              1);
    EXPECT_EQ(At(image, *camera, {-0.4f, 0.9f}), (RgbaChannels{255, 0, 255, 255}));
}

TEST_F(HeadlessRender, TheScreenshotIsAPngOfTheLastFrame) {
    Open();
    Sprite("arrow", {0, 0});
    Frame();
    const auto file = std::filesystem::temp_directory_path() / "tenthwave_headless_shot.png";
    // A file left by an earlier run would otherwise pass the checks below even if nothing was
    // written.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(platform->SaveScreenshot(file, &error)) << error;
    // Binary mode matters: the PNG signature holds line-end bytes that a text stream may translate
    // on some platforms.
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // The first signature byte is not a letter; "PNG" stands in bytes 1 to 3.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);

    // A failed save returns false and names the path in the error, so the caller can tell which
    // file it was.
    EXPECT_FALSE(platform->SaveScreenshot("/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

// A nine-sliced interface picture keeps its border at slicePixel canvas pixels per frame
// pixel however far it is stretched; without slicing the border stretches with it.
TEST_F(HeadlessRender, ANineSlicedPictureKeepsItsBorderWidth) {
    Open();
    auto* stamp = scene.CreateObject("Stamp")->AddComponent<Stamp>();
    const RgbaChannels red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        int border;
        RgbaChannels at30;  // 30 canvas pixels in from the left edge, halfway up
    };
    // With a border of 2 the edge is 2 x 10 = 20 canvas pixels wide, so 30 pixels in is already
    // the blue middle. With 0 the whole frame is stretched and its red edge reaches past 30.
    for (const Case& c : {Case{2, blue}, Case{0, red}}) {
        // The stamp keeps its items, so without this the second case would be drawn together with
        // the first.
        stamp->items.Clear();
        SpriteItem item;
        item.sheet = "frame9";
        item.size = {300, 120};
        item.transform.offset = {250, 160};  // the centre: the rect is (100, 100)..(400, 220)
        item.sliceBorder = c.border;
        item.slicePixel = 10;  // a 20-pixel border
        stamp->items.AddSprite(DrawSpace::Screen, 0, 0, item);
        Image image = Frame();
        // Takes canvas coordinates, counted up from the bottom, and turns them into image rows: y
        // 160 is row 560. One canvas pixel is one image pixel at this size.
        auto at = [&](int x, int y) { return UnpackRgba(image.At(x, 720 - y)); };
        EXPECT_EQ(at(110, 160), red) << c.border;
        EXPECT_EQ(at(130, 160), c.at30) << c.border;
        EXPECT_EQ(at(250, 110), red) << c.border;
        EXPECT_EQ(at(250, 160), blue) << c.border;
        EXPECT_EQ(at(390, 210), red) << c.border;
    }
}

}  // namespace
}  // namespace engine::testing
