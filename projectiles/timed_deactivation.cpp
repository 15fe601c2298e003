#include "projectiles/timed_deactivation.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

void TimedDeactivation::Describe(engine::Describer<TimedDeactivation>& d) {
    d.Field("lifetime", &TimedDeactivation::lifetime, engine::Positive());
}

// Deactivation drops the routine, so a copy that is switched off and on again gets a fresh
// full lifetime rather than the rest of the old one.
void TimedDeactivation::OnActivate() {
    StartRoutine(Expire(lifetime));
}

engine::Routine TimedDeactivation::Expire(float seconds) {
    co_await engine::Wait(seconds);
    Object().SetActive(false);
}

}  // namespace game
