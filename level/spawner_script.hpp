#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// The khinkali spawner: drops a khinkali at its own height and a random x, at random
/// intervals, for as long as it exists (through waves, cooldowns and the boss alike).
class SpawnerScript : public engine::Component {
  public:
    float spawnTimeRandom1 = 1;                  ///< shortest wait before a drop, seconds
    float spawnTimeRandom2 = 1;                  ///< longest wait
    float spawnXRandom1 = 0;                     ///< leftmost world x of a drop
    float spawnXRandom2 = 0;                     ///< rightmost world x
    const engine::Template* khinkali = nullptr;  ///< the pickup
    float randomTime = 0;                        ///< wait before the next drop
    engine::Vec2 whereToSpawn;                   ///< world x and y of the next drop

    static void Describe(engine::Describer<SpawnerScript>& d);
    void OnStart() override;

  private:
    void DrawNext();
    engine::Routine SpawnKhinkali();
};

}  // namespace game
