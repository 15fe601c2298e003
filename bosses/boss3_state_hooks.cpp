/*
 * Connects the third boss's animation states to its routines. Each entry looks the component up in
 * the scene again and starts the routine on that component rather than on the hook; if none is
 * found, nothing starts.
 */
#include "bosses/boss3_state_hooks.hpp"

#include "bosses/boss3_script.hpp"
#include "bosses/boss3_shoot_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene.hpp"

namespace game {

void BOSS3WalkScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss3Script = controller.GetScene().FindComponent<BOSS3Script>();
    if (boss3Script) boss3Script->StartRoutine(boss3Script->ChangeDir(boss3Script->changeDirTime));
}

void BOSS3DetectedScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss3ShootScript = controller.GetScene().FindComponent<BOSS3ShootScript>();
    if (boss3ShootScript) boss3ShootScript->StartRoutine(boss3ShootScript->StartLightning());
}

}  // namespace game
