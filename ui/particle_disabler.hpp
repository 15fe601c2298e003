#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Deactivates its own object (a particle effect) a fixed time of scaled game time after it
/// starts, so the engine reclaims the spawned copy; a paused game keeps it alive.
class ParticleDisabler : public engine::Component {
  public:
    float disableTime = 3;  ///< seconds from start to deactivation

    static void Describe(engine::Describer<ParticleDisabler>& d);
    void OnStart() override;

  private:
    engine::Routine DisableParticle();
};

}  // namespace game
