/*
 * Runs a repeating cycle of two routines that hand over to each other. SpawnParticles waits and
 * shows the announcement; SpawnMushroom waits again, grows the mushroom and starts the next round.
 * Calculations feeds both through whereToSpawn and randomSpawnTime, so it has to run before each
 * round.
 */
#include "level/mushroom_spawner.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {
namespace {

constexpr float kAnnouncement = 3;  // seconds between the effect and the mushroom
constexpr int kNudgeLow = -2;       // whole units, included
constexpr int kNudgeHigh = 2;       // excluded

}  // namespace

void MushroomSpawner::Describe(engine::Describer<MushroomSpawner>& d) {
    d.Field("randomSpawnTime1", &MushroomSpawner::randomSpawnTime1);
    d.Field("randomSpawnTime2", &MushroomSpawner::randomSpawnTime2);
    d.Field("mushroomCreatingParticles", &MushroomSpawner::mushroomCreatingParticles,
            engine::Required());
    d.Field("mushroom", &MushroomSpawner::mushroom, engine::Required());
    d.Field("Spawners", &MushroomSpawner::Spawners);
    d.State("randomSpawnTime", &MushroomSpawner::randomSpawnTime);
}

void MushroomSpawner::OnStart() {
    Calculations();
    StartRoutine(SpawnParticles());
}

void MushroomSpawner::Calculations() {
    engine::Random& random = GetRuntime().GetRandom();
    // With no spawn points there is nowhere to grow: the spawner stays idle.
    if (!Spawners.empty()) {
        whereToSpawn = Spawners[random.Range(0, static_cast<int>(Spawners.size()))];
        if (whereToSpawn) {
            engine::Vec3 at = whereToSpawn->LocalPosition();
            // Draws -2, -1, 0 or 1, so a point at x 5 moves to 3, 4, 5 or 6. The result is written
            // back to the point, so nudges add up from pick to pick.
            at.x += static_cast<float>(random.Range(kNudgeLow, kNudgeHigh));
            whereToSpawn->SetLocalPosition(at);
        }
    }
    randomSpawnTime = random.Range(randomSpawnTime1, randomSpawnTime2);
}

engine::Routine MushroomSpawner::SpawnParticles() {
    co_await engine::Wait(randomSpawnTime);
    // Without a point the cycle ends here, since SpawnMushroom alone starts the next round.
    if (!whereToSpawn) co_return;
    engine::Ref<engine::SceneObject> effect =
        GetScene().Spawn(*mushroomCreatingParticles, whereToSpawn->Position(), 0);
    StartRoutine(SpawnMushroom(effect));
}

engine::Routine MushroomSpawner::SpawnMushroom(engine::Ref<engine::SceneObject> toDisable) {
    co_await engine::Wait(kAnnouncement);
    if (whereToSpawn) GetScene().Spawn(*mushroom, whereToSpawn->Position(), 0);
    if (toDisable) toDisable->SetActive(false);
    // Must follow the spawn: it replaces whereToSpawn, and the mushroom would otherwise miss the
    // announced spot.
    Calculations();
    StartRoutine(SpawnParticles());
}

}  // namespace game
