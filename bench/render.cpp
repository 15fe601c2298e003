// Cost of drawing a busy frame with the software renderer at 1280 x 720 (what --headless
// screenshots and machines without a GPU use): 2,000 sprites and 200 labels on screen.
// Each iteration is one whole frame: collecting the draw list, batching, rasterising.
// Counters: draw_calls (geometry submissions) and items (draw-list entries) per frame.
// The *ThroughSdl cases draw the same frames with SDL_RenderGeometry instead of our own
// rasterizer, for comparison in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

// The small things a busy moment of a level fills the screen with.
const std::vector<std::string> kSmall = {
    "bullet",        "bullet_pistol",  "coin",          "particle_dot", "particle_spark",
    "particle_dust", "particle_smoke", "grenade_round", "hit_flash",    "muzzle_flash",
    "khinkali",      "rocket",         "mushroom"};
// Whole characters: the worst case, every sprite 24 x 32 pixels or more.
const std::vector<std::string> kCharacters = {"hero_idle", "hero_run", "gangsta_walk",
                                              "gangsta_attack", "gangsta_idle"};

// Labels on screen: damage numbers in the world and counters on the canvas.
class Labels : public engine::Component, public engine::Drawable {
  public:
    void Draw(engine::DrawList& list) const override {
        for (int i = 0; i < 200; ++i) {
            const int row = i / 20;
            engine::TextItem item;
            if (i % 2 == 0) {
                item.text = std::to_string(5 + (i * 7) % 95);
                item.size = 0.6f;
                item.color = {1, 0.85f, 0.25f, 1};
                item.position = {static_cast<float>(i % 20) - 9.5f, static_cast<float>(row) - 4};
                list.AddText(engine::DrawSpace::World, 100, 0, std::move(item));
            } else {
                item.text = i % 3 ? "Wave 3" : "x" + std::to_string(i);
                item.size = 24;
                item.position = {64.0f * static_cast<float>(i % 20) + 32,
                                 36.0f * static_cast<float>(row) + 200};
                list.AddText(engine::DrawSpace::Screen, 0, 0, std::move(item));
            }
        }
    }
};

void RenderFrame(benchmark::State& state, const std::vector<std::string>& sheets, bool level,
                 bool ownRasterizer = true) {
    engine::log::SetEcho(false);
    engine::Runtime runtime(engine::RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}});
    engine::Scene& scene = runtime.CreateEmptyScene("Bench");
    engine::SdlPlatformOptions options;
    options.headless = true;
    options.ownRasterizer = ownRasterizer;
    std::string error;
    std::unique_ptr<engine::SdlPlatform> platform =
        engine::SdlPlatform::Create(runtime, options, &error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene.CreateObject("Camera")->AddComponent<engine::Camera>();  // 12 x 21.3 units seen
    auto add = [&](const std::string& sheet, engine::Vec2 at, int layer) {
        engine::SceneObject* o = scene.CreateObject(sheet);
        o->SetPosition(at);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sheet = sheet;
        sprite->sortingLayer = layer;
        return o;
    };
    int count = 0;
    if (level) {
        // A level's backdrop: sky, two parallax strips, a row of ground.
        add("bg_sky", {0, -6}, -10)->SetLocalScale({90, 1, 1});
        for (float x : {-8.0f, 8.0f}) add("bg_mountains", {x, -3.8f}, -9);
        for (float x : {-8.0f, 8.0f}) add("bg_hills", {x, -4.5f}, -8);
        for (int i = -11; i < 11; ++i) add("ground_top", {i + 0.5f, -4.5f}, -2);
        for (int i = -11; i < 11; ++i) add("ground_fill", {i + 0.5f, -5.5f}, -2);
        count += 49;
    }
    engine::Random& random = runtime.GetRandom();
    for (int i = count; i < 2000; ++i) {
        engine::SceneObject* o = add(sheets[static_cast<std::size_t>(i) % sheets.size()],
                                     {random.Range(-10.5f, 10.5f), random.Range(-5.5f, 5.5f)}, 0);
        o->SetRotation(i % 5 == 0 ? random.Range(0.0f, 360.0f) : 0);
        if (i % 2) o->SetLocalScale({-1, 1, 1});
    }
    scene.CreateObject("Labels")->AddComponent<Labels>();
    for (int i = 0; i < 5; ++i) runtime.Frame(1.0f / 60);  // glyphs rendered, layouts cached
    for (auto _ : state) runtime.Frame(1.0f / 60);
    engine::FrameFigures figures = platform->Figures();
    state.counters["draw_calls"] = figures.drawCalls;
    state.counters["items"] = figures.drawItems;
    state.counters["batch_ms"] = figures.prepareMs;
    state.counters["raster_ms"] = figures.submitMs;
}

void BM_RenderSmallSprites(benchmark::State& state) {
    RenderFrame(state, kSmall, false);
}
void BM_RenderLevelWithSmallSprites(benchmark::State& state) {
    RenderFrame(state, kSmall, true);
}
void BM_RenderCharacters(benchmark::State& state) {
    RenderFrame(state, kCharacters, false);
}
void BM_RenderSmallSpritesThroughSdl(benchmark::State& state) {
    RenderFrame(state, kSmall, false, false);
}
void BM_RenderLevelWithSmallSpritesThroughSdl(benchmark::State& state) {
    RenderFrame(state, kSmall, true, false);
}
void BM_RenderCharactersThroughSdl(benchmark::State& state) {
    RenderFrame(state, kCharacters, false, false);
}
BENCHMARK(BM_RenderSmallSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLevelWithSmallSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSmallSpritesThroughSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLevelWithSmallSpritesThroughSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCharactersThroughSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
