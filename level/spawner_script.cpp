/*
 * Drops khinkali in a loop in which DrawNext picks the wait and the place, and SpawnKhinkali
 * waits, drops there, draws again and starts its own successor.
 */
#include "level/spawner_script.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {

void SpawnerScript::Describe(engine::Describer<SpawnerScript>& d) {
    d.Field("spawnTimeRandom1", &SpawnerScript::spawnTimeRandom1);
    d.Field("spawnTimeRandom2", &SpawnerScript::spawnTimeRandom2);
    d.Field("spawnXRandom1", &SpawnerScript::spawnXRandom1);
    d.Field("spawnXRandom2", &SpawnerScript::spawnXRandom2);
    d.Field("khinkali", &SpawnerScript::khinkali, engine::Required());
    d.State("randomTime", &SpawnerScript::randomTime);
    d.State("whereToSpawn", &SpawnerScript::whereToSpawn);
}

void SpawnerScript::OnStart() {
    DrawNext();
    StartRoutine(SpawnKhinkali());
}

void SpawnerScript::DrawNext() {
    engine::Random& random = GetRuntime().GetRandom();
    randomTime = random.Range(spawnTimeRandom1, spawnTimeRandom2);
    float x = random.Range(spawnXRandom1, spawnXRandom2);
    // The height is fixed at the draw: a spawner moved during the wait changes only later drops.
    whereToSpawn = {x, Object().Position().y};
}

// The next drop is a new routine started after the wait, not a call: it never recurses.
engine::Routine SpawnerScript::SpawnKhinkali() {  // NOLINT(clang-diagnostic-infinite-recursion)
    co_await engine::Wait(randomTime);
    GetScene().Spawn(*khinkali, {whereToSpawn.x, whereToSpawn.y, 0}, 0);
    // Drawn only after the drop, because it overwrites the place that the drop has just used.
    DrawNext();
    StartRoutine(SpawnKhinkali());
}

}  // namespace game
