#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Deactivates its object a fixed time after each activation; for a spawned copy the scene
/// then reclaims it. Ends flying shots that have met nothing and retires the boss stand-in;
/// objects whose own behaviour ends them earlier need nothing else from it.
class TimedDeactivation : public engine::Component {
  public:
    float lifetime = 4;  ///< seconds of scaled time from activation to deactivation

    static void Describe(engine::Describer<TimedDeactivation>& d);
    void OnActivate() override;

  private:
    engine::Routine Expire(float seconds);
};

}  // namespace game
