/*
 * Goes through the children of "Enemies" anew on every frame tick, so an enemy that walks into the
 * radius while the explosion lasts is stopped as well. The routine begun in OnStart ends the
 * explosion.
 */
#include "enemies/explosion_script.hpp"

#include "enemies/test_health.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace game {
namespace {

constexpr float kStopTime = 1;  // seconds of the hit reaction given to each enemy near it

}  // namespace

void ExplosionScript::Describe(engine::Describer<ExplosionScript>& d) {
    d.Field("explosionDistance", &ExplosionScript::explosionDistance);
    d.Field("explosionDisable", &ExplosionScript::explosionDisable);
}

void ExplosionScript::OnStart() {
    StartRoutine(Disable());
}

void ExplosionScript::FrameTick() {
    engine::SceneObject* enemies = GetScene().FindByName("Enemies");
    if (!enemies) return;
    engine::Vec2 here = Object().Position().XY();
    for (engine::SceneObject* enemy : enemies->Children()) {
        if (!enemy->ActiveSelf()) continue;
        // Distance is measured between positions in the plane, without depth; an enemy exactly at
        // explosionDistance still counts.
        if ((enemy->Position().XY() - here).Length() > explosionDistance) continue;
        // Children without TestHealth are passed over.
        if (auto* health = enemy->GetComponent<TestHealth>()) health->DamageEffect(kStopTime);
    }
}

engine::Routine ExplosionScript::Disable() {
    co_await engine::Wait(explosionDisable);
    Object().SetActive(false);
}

}  // namespace game
