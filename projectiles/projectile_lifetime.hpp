#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Ends a flying shot that has met nothing: deactivates its object a fixed time after each
/// activation (the scene then reclaims the spawned copy). Shots whose own behaviour ends them
/// earlier need nothing else from it.
class ProjectileLifetime : public engine::Component {
  public:
    float lifetime = 4;  ///< seconds of scaled time from activation to deactivation

    static void Describe(engine::Describer<ProjectileLifetime>& d);
    void OnActivate() override;

  private:
    engine::Routine Expire(float seconds);
};

}  // namespace game
