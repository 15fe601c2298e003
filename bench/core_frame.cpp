// Cost of one frame of the loop per active object with one no-op component.
#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {

class NoOp : public engine::Component {
  public:
    void PhysicsTick() override {}
    void FrameTick() override {}
};

void BM_FramePerObject(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    engine::Runtime runtime(options);
    engine::Scene& scene = runtime.CreateEmptyScene("Bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("O")->AddComponent<NoOp>();
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60);  // everything started
    for (auto _ : state) runtime.Frame(1.0f / 60);
    // items_per_second counts objects: ns per object per frame = 1e9 / items_per_second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FramePerObject)->Arg(1000)->Arg(10000);

// A component with no tick of either kind (sprites, colliders, labels, most of a level).
class Quiet : public engine::Component {};

// A level-like mix: every object has a component that never ticks, one in ten also one that
// ticks both ways.
void BM_FrameMostlyQuiet(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    engine::Runtime runtime(options);
    engine::Scene& scene = runtime.CreateEmptyScene("Bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = scene.CreateObject("O");
        o->AddComponent<Quiet>();
        o->AddComponent<Quiet>();
        if (i % 10 == 0) o->AddComponent<NoOp>();
    }
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60);  // everything started
    for (auto _ : state) runtime.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameMostlyQuiet)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
