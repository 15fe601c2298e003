// One frame of a fight: 50 walkers coming at the hero under AK fire (a bullet every 0.15 s),
// a rocket blast every second, damage numbers and coin drops, logic and physics only (no
// drawing). The same frame without the bullets' and numbers' components (the bullets fly
// through, the same deaths are dealt by hand) is the baseline the combat's cost is read
// against. Reported: the frame's time, and ns per live object per frame
// (1e9 / items_per_second) with the mean number of objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/game_options.hpp"
#include "enemies/test_health.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "projectiles/my_explosion_script.hpp"

namespace {

constexpr int kWalkers = 50;
constexpr int kFramesPerShot = 9;    // the AK's 0.15 s
constexpr int kFramesPerBlast = 60;  // a rocket a second
constexpr float kFrame = 1.0f / 60;

struct Fight {
    explicit Fight(bool combat) : combat(combat), runtime(bench::GameOptions()) {
        engine::log::SetEcho(false);
        scene = &runtime.CreateEmptyScene("Level01");
        engine::SceneObject* ground = scene->CreateObject("Ground");
        ground->SetLayer(16);
        ground->SetLocalPosition({0, -1});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 2});
        hero = scene->CreateObject("Hero");
        hero->SetTag("Player");
        auto* weapons = scene->CreateObject("WeaponManager")->AddComponent<game::WeaponManager>();
        engine::SceneObject* ak = scene->CreateObject("AK", &weapons->Object());
        ak->SetActive(false);
        auto* gun = ak->AddComponent<game::Gun>();
        gun->damagerandom1 = 10;
        gun->damagerandom2 = 20;
        gun->impactForce = 3;
        ak->SetActive(true);

        walker = &runtime.GetTemplate("Walker");
        if (combat) {
            bullet = &runtime.GetTemplate("YellowBullet");
        } else {
            // The rifle bullet as it flies, without its hit behaviour.
            engine::Json doc =
                engine::ReadJsonFile(std::string(TW_ASSETS_DIR) + "/templates/YellowBullet.json");
            auto& components = doc["object"]["components"];
            components.erase(components.end() - 1);
            components.push_back({{"type", "TimedDeactivation"}, {"lifetime", 0.4}});
            bullet = &runtime.Templates().Add("PlainBullet", doc);
        }
        explosion = &runtime.GetTemplate("Explosion");
        for (int i = 0; i < kWalkers; ++i) AddWalker();
        for (int i = 0; i < 600; ++i) Frame();  // a fight in full swing
    }

    void AddWalker() {
        float side = runtime.GetRandom().Range(0, 2) == 0 ? -1.0f : 1.0f;
        float x = side * runtime.GetRandom().Range(8.0f, 40.0f);
        walkers.emplace_back(scene->Spawn(*walker, {x, 0.5f, 0}));
    }

    engine::SceneObject* Target() {
        for (int tries = 0; tries < 8; ++tries) {
            auto& w = walkers[runtime.GetRandom().Range(0, static_cast<int>(walkers.size()))];
            if (w && w->GetComponent<game::TestHealth>()->isAlive) return w.Get();
        }
        return nullptr;
    }

    void Frame() {
        ++frame;
        std::erase_if(walkers, [](const engine::Ref<engine::SceneObject>& w) {
            return !w || !w->GetComponent<game::TestHealth>()->isAlive;
        });
        while (static_cast<int>(walkers.size()) < kWalkers) AddWalker();
        if (frame % kFramesPerShot == 0) Shoot();
        if (frame % kFramesPerBlast == 0) Blast();
        runtime.Frame(kFrame);
    }

    void Shoot() {
        engine::SceneObject* target = Target();
        if (!target) return;
        engine::Vec2 from{0, 1.2f};
        engine::Vec2 aim = (target->Position().XY() + engine::Vec2{0, 1} - from).Normalized();
        engine::SceneObject* shot = scene->Spawn(*bullet, {from.x, from.y, 0},
                                                 std::atan2(aim.y, aim.x) * engine::kRadToDeg);
        shot->GetComponent<engine::Body2D>()->SetVelocity(aim * 30);
        // Without the bullets' hits the same damage is dealt by hand, so as many die.
        if (!combat) target->GetComponent<game::TestHealth>()->health -= 15;
    }

    void Blast() {
        engine::SceneObject* target = Target();
        if (!target) return;
        if (combat) {
            auto* blast = scene->Spawn(*explosion, target->Position())
                              ->GetComponent<game::MyExplosionScript>();
            blast->damage = 60;
            blast->explosionForce = 12;
        } else {
            target->GetComponent<game::TestHealth>()->health -= 60;
        }
    }

    bool combat;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    engine::SceneObject* hero = nullptr;
    const engine::Template* walker = nullptr;
    const engine::Template* bullet = nullptr;
    const engine::Template* explosion = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> walkers;
    long frame = 0;
};

void Run(benchmark::State& state, bool combat) {
    Fight fight(combat);
    double objects = 0;
    for (auto _ : state) {
        fight.Frame();
        objects += static_cast<double>(fight.scene->ObjectCount());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(objects));
    state.counters["objects"] = objects / static_cast<double>(state.iterations());
}

void BM_FightFrame(benchmark::State& state) {
    Run(state, true);
}
void BM_FightFrameWithoutCombat(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrameWithoutCombat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
