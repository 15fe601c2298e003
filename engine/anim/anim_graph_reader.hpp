#pragma once

#include <string>

#include "engine/anim/anim_graph.hpp"
#include "engine/anim/state_hook_registry.hpp"
#include "engine/data/describe.hpp"

namespace engine {

// An animation graph file (assets/anim/<name>.json):
//
//   {"states": [{"name": "Idle", "sprite": "hero_idle", "fps": 8, "loop": true,
//                "frames": [0, 1, 2, 1],
//                "events": [{"time": 0.5, "call": "Throw"}, {"seconds": 0.1, "call": "Hit",
//                            "arg": 2}],
//                "hooks": ["BOSS1WalkScriptAnim", {"type": "DetectChargeScriptAnim",
//                                                  "chargeTime": 2}]}],
//    "parameters": [{"name": "Speed", "type": "int", "default": 0}],
//    "transitions": [{"from": "Idle", "to": "Run", "exitTime": null,
//                     "conditions": [{"param": "Speed", "op": "equals", "value": 1}]}],
//    "default": "Idle"}
//
// - states: required, at least one. "frames" is a list of sheet frame indices or a count n
//   (frames 0..n-1); "fps" is required and above 0; "loop" defaults to true; "sprite" may be
//   left out for a state that draws nothing of its own. A state may not be named "any".
// - events: "time" is normalised (0..1 of one pass), "seconds" counts from the state's start
//   (0..length); "arg" is optional (a number or a string).
// - hooks: a registered hook type name, or {"type": name, field: value...}.
// - parameters: "type" is "bool", "int", "float" or "trigger"; "default" is optional.
// - transitions: "from" is a state name or "any"; "conditions" and "exitTime" are optional but
//   a transition needs one of them. Condition ops: bool "equals"; int "equals", "notEquals",
//   "greater", "less"; float "greater", "less"; a trigger takes no op (or "set") and no value.
//   "canTransitionToSelf" (any-state transitions only, default false) lets an any-state
//   transition re-enter the state the controller is already in.
// - default: the state a controller starts in; the first state if left out.
// Unknown keys are errors, so a misspelt key never goes unnoticed.

/// Reads a graph from its JSON. `file` starts every error message; `scope` resolves hook
/// fields that name templates or layers (null: such fields are errors). Throws LoadError
/// naming the file and the item ("hero.json: state 'Run': fps must be above 0").
AnimGraph ReadAnimGraph(const Json& document, const std::string& file, CompileScope* scope,
                        const StateHookRegistry& hooks = StateHookRegistry::Global());

}  // namespace engine
