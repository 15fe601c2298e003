#include "enemies/grenade_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "projectiles/my_explosion_script.hpp"

namespace game {
namespace {

constexpr float kFuse = 3;          // seconds from throw to burst
constexpr float kBlastDamage = 40;  // to the hero, enemies and bosses in the blast
constexpr float kBlastForce = 15;   // push speed of the blast, units per second

}  // namespace

void GrenadeScript::Describe(engine::Describer<GrenadeScript>& d) {
    d.Field("Explosion", &GrenadeScript::Explosion, engine::Required());
    d.Field("explosionParticles", &GrenadeScript::explosionParticles, engine::Required());
    d.Operation("Explode", &GrenadeScript::Explode);
}

void GrenadeScript::OnStart() {
    StartRoutine(WaitForExplode());
}

engine::Routine GrenadeScript::WaitForExplode() {
    co_await engine::Wait(kFuse);
    Explode();
}

void GrenadeScript::Explode() {
    engine::Vec3 here = Object().Position();
    GetScene().Spawn(*explosionParticles, here, 0);
    engine::SceneObject* blast = GetScene().Spawn(*Explosion, here, 0);
    if (auto* explosion = blast->GetComponent<MyExplosionScript>()) {
        explosion->damagePlayer = true;
        explosion->explosionForce = kBlastForce;
        explosion->damage = kBlastDamage;
    }
    Object().SetActive(false);
}

}  // namespace game
