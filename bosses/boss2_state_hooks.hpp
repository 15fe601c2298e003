#pragma once

#include "engine/anim/state_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

class BOSS2Script;

/// On each entry of the second boss's walk state: one more patrol turn chain.
class BOSS2WalkScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS2Script> boss2Script;  ///< found on each entry

    static void Describe(engine::Describer<BOSS2WalkScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
};

}  // namespace game
