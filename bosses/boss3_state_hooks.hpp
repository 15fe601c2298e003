#pragma once

// The third boss's two states, each a hook on its animation graph: Walk while the bool
// "PlayerDetected" is false (patrol turns), Detected while it is true (the strike loop).
// Each entry starts its routine on the boss, so the routines outlive the state.

#include "engine/anim/state_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

class BOSS3Script;
class BOSS3ShootScript;

/// Starts a chain of patrol turns.
class BOSS3WalkScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS3Script> boss3Script;  ///< found on each entry

    static void Describe(engine::Describer<BOSS3WalkScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
};

/// Starts a strike loop.
class BOSS3DetectedScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS3ShootScript> boss3ShootScript;  ///< found on each entry

    static void Describe(engine::Describer<BOSS3DetectedScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
};

}  // namespace game
