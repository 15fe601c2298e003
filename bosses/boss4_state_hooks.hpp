#pragma once

// The fourth boss's two states, each a hook on its animation graph: Walk while the bool
// "Shooting" is false (patrol, with a chain of turns started at each entry), Shoot while it
// is true (the boss stands and its arm aims and launches).

#include "engine/anim/state_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

class BOSS4Script;
class BOSS4ShootScript;

/// Lets the boss walk and starts a chain of patrol turns.
class BOSS4WalkScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS4Script> boss4Script;  ///< found on each entry

    static void Describe(engine::Describer<BOSS4WalkScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
};

/// Holds the boss still and lets the arm fight while the state runs.
class BOSS4ShootScriptAnim : public engine::StateHook {
  public:
    engine::Ref<BOSS4Script> boss4Script;            ///< found on each entry
    engine::Ref<BOSS4ShootScript> boss4ShootScript;  ///< found on each entry

    static void Describe(engine::Describer<BOSS4ShootScriptAnim>& /*d*/) {}
    void OnStateEnter(engine::AnimController& controller) override;
    void OnStateExit(engine::AnimController& controller) override;
};

}  // namespace game
