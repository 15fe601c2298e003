// Headless frames drawn by our own rasterizer look like the ones SDL_RenderGeometry draws:
// the same scenes are rendered both ways and compared pixel by pixel. Sampling rounds the
// same way inside every quad; only pixels on a quad's outline may land on the other side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine::testing {
namespace {

const std::filesystem::path kFixtureAssets =
    std::filesystem::path(TW_FIXTURES_DIR) / "platform/fixtures/assets";

// Draws the items a scene gives it.
class Stamp : public Component, public Drawable {
  public:
    std::function<void(DrawList&)> draw;
    void Draw(DrawList& list) const override { draw(list); }
};

struct SceneBuilder {
    Scene& scene;
    Random& random;
    SpriteRenderer* Sprite(const std::string& sheet, Vec2 at, float degrees = 0,
                           Vec2 scale = {1, 1}) const {
        SceneObject* object = scene.CreateObject(sheet);
        object->SetPosition(at);
        object->SetRotation(degrees);
        object->SetLocalScale({scale.x, scale.y, 1});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sheet = sheet;
        return sprite;
    }
    void Draw(std::function<void(DrawList&)> draw) const {
        scene.CreateObject("Stamp")->AddComponent<Stamp>()->draw = std::move(draw);
    }
};

struct SceneCase {
    const char* name;
    std::filesystem::path assets;
    int width, height;
    float orthographicSize;
    std::function<void(const SceneBuilder&)> build;
    bool headless = true;
};

Image Render(const SceneCase& c, bool own) {
    log::SetEcho(false);
    Runtime runtime{RuntimeOptions{.assetsDir = c.assets, .dataDir = {}}};
    Scene& scene = runtime.CreateEmptyScene("Compare");
    SdlPlatformOptions options;
    options.headless = c.headless;
    options.vsync = false;
    options.width = c.width;
    options.height = c.height;
    options.ownRasterizer = own;
    std::string error;
    auto platform = SdlPlatform::Create(runtime, options, &error);
    if (!platform) {
        ADD_FAILURE() << error;
        return {};
    }
    SceneObject* eye = scene.CreateObject("Camera");
    eye->SetPosition({0.3f, -0.2f, -10});  // off the origin: sprites fall across pixels
    eye->AddComponent<Camera>()->orthographicSize = c.orthographicSize;
    c.build(SceneBuilder{scene, runtime.GetRandom()});
    runtime.Frame(1.0f / 60);
    Image frame = platform->CaptureFrame(&error);
    EXPECT_GT(frame.width, 0) << error;
    return frame;
}

// Sheets of the game's own art, with see-through edges, odd sizes and opaque backdrops.
const std::vector<std::string> kGameSheets = {
    "bullet", "coin",     "particle_smoke", "hit_flash", "khinkali",
    "rocket", "mushroom", "hero_idle",      "hero_run",  "gangsta_walk"};

// A level's backdrop, sprites scaled by fractions of a texel, tinted and see-through, world
// and canvas labels, rects; `turned` of every five sprites is turned, `mirrored` halves are
// mirrored.
void Level(const SceneBuilder& s, bool turned, bool mirrored) {
    s.Sprite("bg_sky", {0, -6})->Object().SetLocalScale({90, 1, 1});
    for (float x : {-8.0f, 8.0f}) s.Sprite("bg_mountains", {x, -3.8f})->sortingLayer = 1;
    for (int i = -11; i < 11; ++i) s.Sprite("ground_top", {i + 0.5f, -4.5f})->sortingLayer = 2;
    for (int i = 0; i < 300; ++i) {
        const Vec2 at{s.random.Range(-11.0f, 11.0f), s.random.Range(-6.5f, 6.5f)};
        const float degrees = turned && i % 5 == 0 ? s.random.Range(0.0f, 360.0f) : 0;
        const Vec2 scale{mirrored && i % 2 ? -1.0f : 1.0f, i % 7 == 0 ? 1.7f : 1.0f};
        SpriteRenderer* sprite = s.Sprite(
            kGameSheets[static_cast<std::size_t>(i) % kGameSheets.size()], at, degrees, scale);
        sprite->sortingLayer = 3;
        if (i % 3 == 0) sprite->tint = {1, 0.6f, 0.3f, i % 6 == 0 ? 0.5f : 1.0f};
    }
    s.Draw([](DrawList& list) {
        for (int i = 0; i < 40; ++i) {
            TextItem item;
            item.text = i % 2 ? "Wave 3" : std::to_string(i * 37);
            item.size = i % 2 ? 24.0f : 0.6f;
            if (i % 4 == 1) item.color = {1, 0.85f, 0.25f, 0.7f};
            const DrawSpace space = i % 2 ? DrawSpace::Screen : DrawSpace::World;
            item.position = i % 2 ? Vec2{64.0f * static_cast<float>(i % 20), 20.0f * i}
                                  : Vec2{static_cast<float>(i % 10) - 5, i * 0.25f - 5};
            list.AddText(space, 100, 0, std::move(item));
        }
        list.AddRect(DrawSpace::Screen, 100, 1, {{20, 20}, {400, 90}, {0, 0, 0, 0.6f}});
        list.AddRect(DrawSpace::Screen, 100, 2, {{30, 30}, {250, 80}, {0.2f, 0.9f, 0.3f, 1}});
    });
}

void FixtureShapes(const SceneBuilder& s, bool turned) {
    s.Sprite("arrow", {-4, 2});
    s.Sprite("arrow", {3, -2}, 0, {2.3f, 1.7f});
    s.Sprite("white", {4, 2})->tint = {0, 1, 0.5f, 0.8f};
    s.Sprite("margin", {6, -3});
    s.Sprite("arrow", {9.5f, 0}, 0, {4, 4});     // cut by the view's right edge
    s.Sprite("white", {0, 5.2f}, 0, {3, 1.3f});  // cut by the top
    if (turned) {
        s.Sprite("arrow", {-4, -2}, 90);
        s.Sprite("arrow", {2, 3}, 33, {3, 3});
        s.Sprite("arrow", {-2, -3}, -150, {2.5f, 2});
        s.Sprite("arrow", {9.5f, -4}, 10, {4, 4});  // turned and cut
    }
    s.Draw([turned](DrawList& list) {
        if (turned) list.AddLine(DrawSpace::World, {{-6, -4}, {5, 3.3f}, {1, 0.9f, 0.2f, 0.9f}});
        TextItem hello;
        hello.text = "Hello, gamarjoba";
        hello.size = 40;
        hello.position = {640, 80};
        list.AddText(DrawSpace::Screen, 0, 0, hello);
        hello.color = {0.3f, 0.7f, 1, 0.8f};
        hello.position = {300, 700};  // cut by the top
        list.AddText(DrawSpace::Screen, 0, 0, hello);
    });
}

struct Difference {
    int pixels = 0;      // pixels that differ at all
    int maxChannel = 0;  // largest difference of one channel, 0..255
    int drawn = 0;       // pixels that are not black in the reference
};

Difference Compare(const Image& own, const Image& sdl) {
    Difference d;
    for (std::size_t i = 0; i < sdl.rgba.size(); ++i) {
        const RgbaChannels a = UnpackRgba(own.rgba[i]), b = UnpackRgba(sdl.rgba[i]);
        const int channel = std::max(
            {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        d.pixels += channel > 0;
        d.maxChannel = std::max(d.maxChannel, channel);
        d.drawn += b.r + b.g + b.b > 0;
    }
    return d;
}

// Upright quads (sprites stretched by any factor, clipped or not, tinted, see-through; rects;
// glyphs at their own size) cover the same pixels with the same texels as SDL's. Blends round
// the same except for untinted glyphs over colour, where SDL's blitter has a rounding of its
// own (a few levels of 255).
TEST(OwnRasterizer, UprightQuadsMatchSdl) {
    const SceneCase cases[] = {
        {"level", TW_ASSETS_DIR, 1280, 720, 6, [](auto& s) { Level(s, false, false); }},
        {"fixtures", kFixtureAssets, 1280, 720, 5, [](auto& s) { FixtureShapes(s, false); }},
        {"fixtures letterboxed", kFixtureAssets, 1000, 1000, 5.3f,
         [](auto& s) { FixtureShapes(s, false); }},
    };
    for (const SceneCase& c : cases) {
        const Image own = Render(c, true);
        const Image sdl = Render(c, false);
        ASSERT_EQ(own.width, sdl.width) << c.name;
        ASSERT_EQ(own.height, sdl.height) << c.name;
        const Difference d = Compare(own, sdl);
        EXPECT_GT(d.drawn, 20000) << c.name << ": the scene draws something";
        EXPECT_LE(d.maxChannel, 4) << c.name << ": " << d.pixels << " pixels differ";
    }
}

// A window without a GPU (here SDL's dummy video driver) has our rasterizer draw into the
// window's own surface.
TEST(OwnRasterizer, WindowsWithoutAGpuDrawTheSame) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    const SceneCase c{
        "window", kFixtureAssets, 640, 400, 5, [](auto& s) { FixtureShapes(s, false); }, false};
    const Image own = Render(c, true);
    const Image sdl = Render(c, false);
    ASSERT_EQ(own.width, 640);
    const Difference d = Compare(own, sdl);
    EXPECT_GT(d.drawn, 5000);
    EXPECT_LE(d.maxChannel, 4) << d.pixels << " pixels differ";
}

// SDL's triangles round corners and texture coordinates their own way: turned quads (a fifth
// of the level's sprites, a debug line) may differ along outlines and texel boundaries.
TEST(OwnRasterizer, TurnedQuadsStayCloseToSdl) {
    const SceneCase cases[] = {
        {"level", TW_ASSETS_DIR, 1280, 720, 6, [](auto& s) { Level(s, true, false); }},
        {"fixtures", kFixtureAssets, 1280, 720, 5, [](auto& s) { FixtureShapes(s, true); }},
    };
    for (const SceneCase& c : cases) {
        const Difference d = Compare(Render(c, true), Render(c, false));
        std::printf("%s: %d of %d drawn pixels differ from SDL's\n", c.name, d.pixels, d.drawn);
        EXPECT_GT(d.drawn, 20000) << c.name;
        EXPECT_LT(d.pixels, d.drawn / 12) << c.name;
    }
}

// A mirrored sprite is the exact mirror image of the unmirrored one, at any stretch. (SDL's
// own flipped copies are shifted by part of a texel and can lose a column: no reference.)
TEST(OwnRasterizer, MirroredSpritesAreExactMirrorImages) {
    for (Vec2 scale : {Vec2{1, 1}, Vec2{2.3f, 1.7f}, Vec2{0.6f, 0.9f}, Vec2{0.1f, 0.3f}}) {
        auto scene = [scale](float mirror) {
            return SceneCase{"mirror",
                             kFixtureAssets,
                             1280,
                             720,
                             5,
                             [=](auto& s) {
                                 s.Sprite("arrow", {0.3f, 0.8f}, 0, {scale.x * mirror, scale.y}); }};
        };
        const Image plain = Render(scene(1), true);
        const Image mirrored = Render(scene(-1), true);
        // Both cover the same pixels; mirror within the plain one's columns.
        int x0 = plain.width, x1 = -1;
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                if (plain.At(x, y) == PackRgba(0, 0, 0)) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
            }
        }
        ASSERT_GT(x1, x0) << scale.x;
        int differ = 0;
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                const int from = x < x0 || x > x1 ? x : x0 + x1 - x;
                differ += plain.At(from, y) != mirrored.At(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << scale.x;
    }
}

// Bands of one colour each, and see-through and tinted arrows over them, mirrored, stretched
// upward and turned; `size` is the camera's half height (5: a texel is 9 pixels; 45: one).
void Bands(const SceneBuilder& s, float size) {
    const float unit = size / 5;
    for (int i = 0; i < 10; ++i) {
        const float row = static_cast<float>(i);
        SpriteRenderer* band = s.Sprite("white", {0, (row - 4.5f) * unit}, 0, {40 * unit, unit});
        band->tint = {0.1f * row, 0.5f, 1 - 0.08f * row, 1};
    }
    for (int i = 0; i < 24; ++i) {
        const int column = i % 8, row = i / 8;
        const Vec2 at{(static_cast<float>(column) - 3.7f) * unit,
                      (static_cast<float>(row) - 1.2f) * 1.6f * unit};
        const float turn = i % 6 == 5 ? 30.0f : 0.0f;
        const Vec2 scale{i % 2 ? -1.0f : 1.0f, i % 4 == 3 ? 2.0f : 1.0f};
        SpriteRenderer* arrow = s.Sprite("arrow", at, turn, scale);
        arrow->sortingLayer = 1;
        if (i % 3 == 0) arrow->tint = {1, 0.7f, 0.4f, 0.5f};
        if (i % 3 == 1) arrow->tint = {1, 1, 1, 0.75f};
    }
}

// The bands must keep every pixel they had when these fingerprints were taken. Blending is
// exact integer work, so a faster way of drawing must give the very same pixels; a change
// meant to alter them must take new fingerprints.
TEST(OwnRasterizer, BlendedSpritesKeepTheirExactPixels) {
    struct Fingerprint {
        const char* name;
        float orthographicSize;
        std::uint64_t hash;
    };
    const Fingerprint prints[] = {{"stretched", 5, 0xd685ffe2b9c25515},
                                  {"own size", 45, 0xa8c94b716ee73f13}};
    for (const Fingerprint& p : prints) {
        const SceneCase c{
            "bands", kFixtureAssets,     1280,
            720,     p.orthographicSize, [size = p.orthographicSize](auto& s) { Bands(s, size); }};
        const Image frame = Render(c, true);
        ASSERT_EQ(frame.rgba.size(), 1280u * 720u) << p.name;
        std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels' bytes
        for (Rgba pixel : frame.rgba) {
            for (int shift = 0; shift < 32; shift += 8) {
                hash = (hash ^ ((pixel >> shift) & 255)) * 1099511628211ull;
            }
        }
        EXPECT_EQ(hash, p.hash) << p.name << ": 0x" << std::hex << hash;
    }
}

}  // namespace
}  // namespace engine::testing
