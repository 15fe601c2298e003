#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Grows healing mushrooms one at a time: after a random wait an announcement effect shows
/// at a random spawn point, and 3 s later the mushroom grows there. Each pick also nudges
/// the chosen point along x (-2 to +1 whole units), so spots wander over a level.
class MushroomSpawner : public engine::Component {
  public:
    float randomSpawnTime1 = 1;  ///< shortest wait before an announcement, seconds
    float randomSpawnTime2 = 1;  ///< longest wait
    float randomSpawnTime = 0;   ///< the current wait
    const engine::Template* mushroomCreatingParticles = nullptr;  ///< the announcement
    const engine::Template* mushroom = nullptr;                   ///< the pickup
    std::vector<engine::Ref<engine::SceneObject>> Spawners;       ///< spawn points (1 or more)
    engine::Ref<engine::SceneObject> whereToSpawn;                ///< point of the next one

    static void Describe(engine::Describer<MushroomSpawner>& d);
    void OnStart() override;

    /// Picks the next spawn point (and nudges it) and the next wait.
    void Calculations();

  private:
    engine::Routine SpawnParticles();
    engine::Routine SpawnMushroom(engine::Ref<engine::SceneObject> toDisable);
};

}  // namespace game
