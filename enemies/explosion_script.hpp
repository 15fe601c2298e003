#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Sits on an explosion object: on each of its frame ticks it stops every regular enemy
/// under "Enemies" within `explosionDistance` for a second (bosses are left alone), and it
/// deactivates the explosion `explosionDisable` seconds after its first frame tick.
class ExplosionScript : public engine::Component {
  public:
    float explosionDistance = 3;  ///< radius within which enemies are stopped, world units
    float explosionDisable = 1;   ///< life time of the explosion object, seconds

    static void Describe(engine::Describer<ExplosionScript>& d);

    void OnStart() override;
    void FrameTick() override;

  private:
    engine::Routine Disable();
};

}  // namespace game
