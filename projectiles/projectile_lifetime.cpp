#include "projectiles/projectile_lifetime.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

void ProjectileLifetime::Describe(engine::Describer<ProjectileLifetime>& d) {
    d.Field("lifetime", &ProjectileLifetime::lifetime, engine::Positive());
}

// Deactivation drops the routine, so a copy that is switched off and on again gets a fresh
// full lifetime rather than the rest of the old one.
void ProjectileLifetime::OnActivate() {
    StartRoutine(Expire(lifetime));
}

engine::Routine ProjectileLifetime::Expire(float seconds) {
    co_await engine::Wait(seconds);
    Object().SetActive(false);
}

}  // namespace game
