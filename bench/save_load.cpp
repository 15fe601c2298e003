// What a save costs the main thread: the menu save (both files) and the gameplay save (the
// wallet), each collect, encode, write, flush to disk and rename, on a real data directory;
// and the scene change from the menu to a level.

#include "progression/save_load.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/game_components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "player/player_score.hpp"
#include "progression/save_writer.hpp"
#include "progression/score_menu.hpp"

namespace {

/// A runtime whose data directory is a fresh folder beside the build (on the same disk as a
/// player's home), removed at the end.
class BenchGame {
  public:
    BenchGame()
        : dir_(std::filesystem::current_path() / ("bench-saves-" + std::to_string(::getpid()))),
          runtime_((app::RegisterAllComponents(), Options(dir_))) {
        engine::log::SetEcho(false);
    }
    ~BenchGame() {
        game::SaveWriter::Shared().WaitIdle();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// The menu with its shop shown, as when the shop's close button saves.
    game::SaveLoad& Menu() {
        engine::Scene& scene = runtime_.CreateEmptyScene("Menu");
        scene.CreateObject("Wallet")->AddComponent<game::ScoreMenu>()->coins = 1234;
        auto* save = scene.CreateObject("Save")->AddComponent<game::SaveLoad>();
        engine::SceneObject* shop =
            runtime_.GetTemplate("ShopPanel").Instantiate(scene, nullptr, engine::Vec3{}, 0);
        scene.FinishBuilding({shop});
        shop->SetActive(true);
        runtime_.Frame(1.0f / 60.0f);
        return *save;
    }
    /// A level with its score, as when the main-menu button saves.
    game::SaveLoad& Level() {
        engine::Scene& scene = runtime_.CreateEmptyScene("Level01");
        scene.CreateObject("Hero")->AddComponent<game::PlayerScore>()->coin = 77;
        auto* save = scene.CreateObject("Save")->AddComponent<game::SaveLoad>();
        runtime_.Frame(1.0f / 60.0f);
        return *save;
    }
    engine::Runtime& Runtime() { return runtime_; }

  private:
    static engine::RuntimeOptions Options(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        engine::RuntimeOptions options;
        options.assetsDir = TW_ASSETS_DIR;
        options.dataDir = dir;
        return options;
    }
    std::filesystem::path dir_;
    engine::Runtime runtime_;
};

// The main thread's part: collect, encode, hand over to the writer.
void BM_MenuSave(benchmark::State& state) {
    BenchGame game;
    game::SaveLoad& save = game.Menu();
    for (auto _ : state) save.SaveDataMenu();
}
BENCHMARK(BM_MenuSave)->Unit(benchmark::kMicrosecond);

void BM_GameplaySave(benchmark::State& state) {
    BenchGame game;
    game::SaveLoad& save = game.Level();
    for (auto _ : state) save.SaveDataGameplay();
}
BENCHMARK(BM_GameplaySave)->Unit(benchmark::kMicrosecond);

// The whole save until it is on disk (write, flush, rename on the writer's thread): what
// the main thread would pay if it wrote the files itself.
void BM_MenuSaveOnDisk(benchmark::State& state) {
    BenchGame game;
    game::SaveLoad& save = game.Menu();
    for (auto _ : state) {
        save.SaveDataMenu();
        game::SaveWriter::Shared().WaitIdle();
    }
}
BENCHMARK(BM_MenuSaveOnDisk)->Unit(benchmark::kMicrosecond);

void BM_GameplaySaveOnDisk(benchmark::State& state) {
    BenchGame game;
    game::SaveLoad& save = game.Level();
    for (auto _ : state) {
        save.SaveDataGameplay();
        game::SaveWriter::Shared().WaitIdle();
    }
}
BENCHMARK(BM_GameplaySaveOnDisk)->Unit(benchmark::kMicrosecond);

// The level selection's scene change: the menu goes, Level01 is read, built and started
// (its first frame, where every start runs, the save component's load included).
// The menu is the real Menu scene once the game has one, else the shop-only menu above.
void BM_MenuToLevel(benchmark::State& state) {
    BenchGame game;
    const auto& built = game.Runtime().BuildIndex();
    const bool realMenu = std::find(built.begin(), built.end(), "Menu") != built.end();
    state.SetLabel(realMenu ? "from the Menu scene" : "from a menu made in code");
    for (auto _ : state) {
        state.PauseTiming();
        if (realMenu) {
            game.Runtime().LoadScene("Menu");
            game.Runtime().Frame(1.0f / 60.0f);
        } else {
            game.Menu();
        }
        state.ResumeTiming();
        game.Runtime().LoadScene("Level01");
        game.Runtime().Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_MenuToLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
