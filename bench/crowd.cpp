// A crowd of N live enemies through the game's own templates: Level01 with 28 spawn points
// along its ground, the wave director spawning every 0.02 s for a window sized for N
// enemies, and a hero who stands still and cannot die. Once the window has closed and the
// crowd has landed, 20 s of frames are timed in process CPU time: ms a frame and µs per live
// enemy, printed beside their aims (800 enemies under 4 ms a frame; the cost per enemy at
// 800 at most 1.5 times that at 50).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

#include "bench/support/game_options.hpp"
#include "enemies/test_health.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/player_health.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpawnDelay = 0.02f;  // seconds between two spawns
constexpr int kSpawnPoints = 28;
constexpr float kLeftmost = -27;  // the spawn points' span along the ground, world units
constexpr float kRightmost = 27;
constexpr float kSpawnHeight = 1.45f;  // a walker's centre standing on the ground
constexpr float kSettleSeconds = 3;    // after the window, for the last ones to land
constexpr float kTimedSeconds = 20;
constexpr int kHeroHealth = 1000000000;
constexpr double kFrameAimMs = 4;   // at 800 enemies
constexpr double kGrowthAim = 1.5;  // µs per enemy at 800 over that at 50
constexpr int kAimCrowd = 800;
constexpr int kSmallCrowd = 50;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Crowd {
    explicit Crowd(int enemies) : clips(TW_ASSETS_DIR), runtime(bench::GameOptions()) {
        engine::log::SetEcho(false);
        runtime.Provide<engine::AudioDevice>(&audio);
        runtime.Provide<engine::ClipLibrary>(&clips);
        engine::SdlPlatformOptions platformOptions;
        platformOptions.headless = true;
        platformOptions.headlessDrawing = engine::HeadlessDrawing::None;  // logic and physics only
        platform = engine::SdlPlatform::Create(runtime, platformOptions);
        runtime.Settings().SetInt("tutCount", 0);  // no tutorial stopping time
        runtime.LoadScene("Level01");
        engine::Scene& scene = *runtime.ActiveScene();
        auto* director = scene.FindComponent<game::EnemySpawnerScript>();
        hero = scene.FindComponent<game::PlayerHealth>();
        engine::SceneObject* points = scene.CreateObject("CrowdSpawnPoints");
        director->spawners.clear();
        for (int i = 0; i < kSpawnPoints; ++i) {
            engine::SceneObject* point = scene.CreateObject("CrowdSpawn", points);
            const float x = kLeftmost + (kRightmost - kLeftmost) * static_cast<float>(i) /
                                            static_cast<float>(kSpawnPoints - 1);
            point->SetLocalPosition({x, kSpawnHeight, 0});
            director->spawners.emplace_back(point);
        }
        director->spawnDelay = kSpawnDelay;
        // The clock's wait ends in the first frame at or after it, so a tick comes every whole
        // number of frames; the last one falls just inside the window.
        const float tick = std::ceil(kSpawnDelay / kFrame - 1e-3f) * kFrame;
        director->spawnTimer = tick * (static_cast<float>(enemies) - 0.5f);
        hero->maxHealth = kHeroHealth;
        enemiesObject = scene.FindByName("Enemies");
        windowSeconds = director->spawnTimer;
    }
    ~Crowd() { runtime.CreateEmptyScene("End"); }

    void Frame() {
        hero->health = static_cast<float>(kHeroHealth);
        runtime.Frame(kFrame);
    }

    int LiveEnemies() const {
        int live = 0;
        for (const engine::SceneObject* child : enemiesObject->Children()) {
            if (!child->ActiveSelf()) continue;
            const auto* health = child->GetComponent<game::TestHealth>();
            if (health && health->isAlive) ++live;
        }
        return live;
    }

    engine::RecordingAudioDevice audio;
    engine::ClipLibrary clips;
    engine::Runtime runtime;
    std::unique_ptr<engine::SdlPlatform> platform;
    game::PlayerHealth* hero = nullptr;
    engine::SceneObject* enemiesObject = nullptr;
    float windowSeconds = 0;
};

struct Figures {
    double msPerFrame = 0;
    double usPerEnemy = 0;
    double liveEnemies = 0;
    double objects = 0;
};
std::map<int, Figures>& Results() {
    static std::map<int, Figures> results;
    return results;
}

void BM_Crowd(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Crowd crowd(wanted);
        if (!crowd.platform || !crowd.hero || !crowd.enemiesObject) {
            state.SkipWithError("the level does not start headless");
            return;
        }
        const auto warmUp = static_cast<int>((crowd.windowSeconds + kSettleSeconds) / kFrame);
        for (int i = 0; i < warmUp; ++i) crowd.Frame();
        const auto timed = static_cast<int>(kTimedSeconds / kFrame);
        long long liveSum = 0;
        const double start = ProcessCpuSeconds();
        for (int i = 0; i < timed; ++i) {
            crowd.Frame();
            liveSum += crowd.LiveEnemies();  // counted inside the timing: a walk of the list
        }
        const double cpu = ProcessCpuSeconds() - start;
        state.SetIterationTime(cpu);
        Figures f;
        f.liveEnemies = static_cast<double>(liveSum) / timed;
        f.msPerFrame = 1e3 * cpu / timed;
        f.usPerEnemy = f.liveEnemies > 0 ? 1e3 * f.msPerFrame / f.liveEnemies : 0;
        f.objects = static_cast<double>(crowd.runtime.ActiveScene()->ObjectCount());
        Results()[wanted] = f;
        state.counters["live"] = f.liveEnemies;
        state.counters["objects"] = f.objects;
        state.counters["ms_per_frame"] = f.msPerFrame;
        state.counters["us_per_enemy"] = f.usPerEnemy;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Crowd)
    ->Arg(kSmallCrowd)
    ->Arg(200)
    ->Arg(kAimCrowd)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::map<int, Figures>& results = Results();
    auto small = results.find(kSmallCrowd);
    for (const auto& [wanted, f] : results) {
        std::printf("N=%d: %.0f live enemies, %.0f objects: %.3f ms CPU a frame", wanted,
                    f.liveEnemies, f.objects, f.msPerFrame);
        if (wanted == kAimCrowd) std::printf(" (aim under %.0f ms)", kFrameAimMs);
        std::printf(", %.2f us per enemy", f.usPerEnemy);
        if (small != results.end() && wanted != kSmallCrowd && small->second.usPerEnemy > 0) {
            const double growth = f.usPerEnemy / small->second.usPerEnemy;
            std::printf(" = %.2fx that at N=%d", growth, kSmallCrowd);
            if (wanted == kAimCrowd) std::printf(" (aim at most %.1fx)", kGrowthAim);
        }
        std::printf("\n");
    }
    return 0;
}
