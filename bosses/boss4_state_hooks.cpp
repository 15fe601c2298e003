/*
 * Switches the fourth boss between walking and shooting through two flags that its components read
 * in their physics steps: canMove for the legs, shooting for the arm.
 */
#include "bosses/boss4_state_hooks.hpp"

#include "bosses/boss4_script.hpp"
#include "bosses/boss4_shoot_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene.hpp"

namespace game {

void BOSS4WalkScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss4Script = controller.GetScene().FindComponent<BOSS4Script>();
    if (!boss4Script) return;
    // ChangeDir reads this flag after its wait to decide whether the chain goes on.
    boss4Script->canMove = true;
    boss4Script->StartRoutine(boss4Script->ChangeDir(boss4Script->changeDirTime));
}

void BOSS4ShootScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss4Script = controller.GetScene().FindComponent<BOSS4Script>();
    boss4ShootScript = controller.GetScene().FindComponent<BOSS4ShootScript>();
    if (boss4Script) boss4Script->canMove = false;
    if (boss4ShootScript) boss4ShootScript->shooting = true;
}

// Works on the references the last entry stored, so it reverses both flags on the same components.
void BOSS4ShootScriptAnim::OnStateExit(engine::AnimController& /*controller*/) {
    if (boss4ShootScript) boss4ShootScript->shooting = false;
    if (boss4Script) boss4Script->canMove = true;
}

}  // namespace game
