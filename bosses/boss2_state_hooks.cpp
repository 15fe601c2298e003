/*
 * Starts another ChangeDir routine on the scene's BOSS2Script at each state entry, with the
 * changeDirTime that script holds at that moment.
 */
#include "bosses/boss2_state_hooks.hpp"

#include "bosses/boss2_script.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene.hpp"

namespace game {

void BOSS2WalkScriptAnim::OnStateEnter(engine::AnimController& controller) {
    boss2Script = controller.GetScene().FindComponent<BOSS2Script>();
    if (boss2Script) boss2Script->StartRoutine(boss2Script->ChangeDir(boss2Script->changeDirTime));
}

}  // namespace game
