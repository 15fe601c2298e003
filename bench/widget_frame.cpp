// Cost of the interface per frame: an in-level canvas (two sticks, buttons, labels, a bar)
// among many plain objects (bullets, effects), with two fingers down, and the draw items it
// adds. Compared with the same scene without the canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {

engine::SceneObject* Element(engine::Scene& scene, engine::SceneObject* parent, float x, float y,
                             float size) {
    engine::SceneObject* o = scene.CreateObject("Element", parent);
    o->AddComponent<engine::UiRect>()->size = {size, size};
    o->SetLocalPosition({x, y, 0});
    o->AddComponent<engine::UiImage>();
    return o;
}

void BuildInterface(engine::Scene& scene, int widgets) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (float x : {-440.0f, 440.0f}) {
        engine::SceneObject* base = Element(scene, canvas, x, -200, 240);
        auto* stick = base->AddComponent<engine::Joystick>();
        stick->knob = Element(scene, base, 0, 0, 80);
    }
    for (int i = 0; i < widgets; ++i) {
        const int row = i / 20;
        engine::SceneObject* o = Element(scene, canvas, static_cast<float>(i % 20) * 50 - 500,
                                         static_cast<float>(row) * 40 - 100, 40);
        if (i % 3 == 0) o->AddComponent<engine::Button>();
        if (i % 3 == 1) o->AddComponent<engine::TextLabel>()->text = std::to_string(i);
        if (i % 3 == 2) o->AddComponent<engine::Slider>()->value = 0.5f;
    }
}

// The scene of each case: 5000 plain objects, and with `interface` the canvas of 120 widgets
// and two sticks, with a finger on each stick.
struct Level {
    engine::Runtime runtime;
    engine::Scene* scene;
    explicit Level(bool interface) : scene(&runtime.CreateEmptyScene("Bench")) {
        if (interface) BuildInterface(*scene, 120);
        for (int i = 0; i < 5000; ++i) scene->CreateObject("Bullet");
        auto& touches = runtime.Input().Touches();
        touches.push_back({1, {200, 160}, engine::TouchPhase::Began});
        touches.push_back({2, {1080, 160}, engine::TouchPhase::Began});
        for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60);
    }
    void Frame() {
        engine::Touch& finger = runtime.Input().Touches()[0];
        finger.position.x += 0.01f;
        finger.phase = engine::TouchPhase::Moved;
        runtime.Frame(1.0f / 60);
    }
};

// The frame loop: widget passes, fingers, joysticks, fills (and the components' no-op ticks).
void BM_InterfaceFrame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (auto _ : state) level.Frame();
}
BENCHMARK(BM_InterfaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Collecting the draw items of the interface (what the renderer does each frame).
void BM_InterfaceDraw(benchmark::State& state) {
    Level level(true);
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        engine::CollectDrawables(*level.scene, list);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_InterfaceDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
