#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// The bomber's grenade: rolls where its throw takes it and bursts 3 s (scaled) after it
/// appears, wherever it lies, into a blast that also hurts the hero. It ignores contacts.
class GrenadeScript : public engine::Component {
  public:
    const engine::Template* Explosion = nullptr;           ///< the blast (MyExplosionScript)
    const engine::Template* explosionParticles = nullptr;  ///< what the burst looks like

    static void Describe(engine::Describer<GrenadeScript>& d);

    void OnStart() override;

    /// Bursts now: the effect, the blast set up for the hero (damage 40, force 15), and the
    /// grenade gone.
    void Explode();

  private:
    engine::Routine WaitForExplode();
};

}  // namespace game
