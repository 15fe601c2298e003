/*
 * Hides its object `time` seconds after activation; each activation starts a wait of its own, so a
 * reactivated text is hidden again.
 */
#include "projectiles/damage_text_script.hpp"

#include "engine/core/scene_object.hpp"

namespace game {

void DamageTextScript::Describe(engine::Describer<DamageTextScript>& d) {
    d.Field("time", &DamageTextScript::time);
}

void DamageTextScript::OnActivate() {
    StartRoutine(WaitForDamageTextRemove());
}

engine::Routine DamageTextScript::WaitForDamageTextRemove() {
    co_await engine::Wait(time);
    Object().SetActive(false);
}

}  // namespace game
