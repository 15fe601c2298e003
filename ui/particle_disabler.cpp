/*
 * OnStart launches a routine that suspends for disableTime and switches the object off when it
 * resumes, so no tick has to count time.
 */
#include "ui/particle_disabler.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

void ParticleDisabler::Describe(engine::Describer<ParticleDisabler>& d) {
    d.Field("disableTime", &ParticleDisabler::disableTime);
}

void ParticleDisabler::OnStart() {
    StartRoutine(DisableParticle());
}

engine::Routine ParticleDisabler::DisableParticle() {
    co_await engine::Wait(disableTime);
    Object().SetActive(false);
}

}  // namespace game
