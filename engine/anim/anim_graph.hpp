#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/state_hook_registry.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// The kinds of controller parameters.
enum class AnimParamType { Bool, Int, Float, Trigger };

/// A named input of a graph, set by game code and read by the transitions' conditions.
struct AnimParameter {
    std::string name;                          ///< as game code and conditions name it
    AnimParamType type = AnimParamType::Bool;  ///< bool, int, float or trigger
    int intDefault = 0;      ///< start value of a bool (0/1) or int parameter; triggers start unset
    float floatDefault = 0;  ///< start value of a float parameter
};

/// How a condition compares its parameter with its value.
enum class AnimConditionOp { Equals, NotEquals, Greater, Less, TriggerSet };

/// One test of a transition: bool equals; int equals, not-equal, greater, less; float greater,
/// less; trigger set.
struct AnimCondition {
    int parameter = 0;  ///< index into AnimGraph::parameters
    AnimConditionOp op = AnimConditionOp::Equals;
    int intValue = 0;      ///< bool (0/1) or int operand
    float floatValue = 0;  ///< float operand
};

/// A way out of a state. It may fire on a frame tick once every condition holds and, if it has
/// an exit time, once the source state's normalised time has reached it. The triggers among
/// its conditions are consumed when it fires.
struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;                   ///< source state index, or kAnyState
    int to = 0;                             ///< target state index
    std::vector<AnimCondition> conditions;  ///< all must hold
    std::optional<float> exitTime;          ///< normalised time of the source state (1 = one pass)
    bool canTransitionToSelf = false;       ///< any-state only: may re-enter the state it is in
};

/// A call made at a point of a state's pass: InvokeOperation(registry, object, call, arg).
struct AnimEvent {
    float time = 0;    ///< normalised time within one pass, 0..1
    std::string call;  ///< operation name in the object's components' Describe tables
    OperationArg arg;  ///< none, int, float or string (a string also names a template)
};

/// One state: a strip of frames of a sprite sheet played at a frame rate.
struct AnimState {
    std::string name;         ///< as Play and the transitions name it
    std::string sprite;       ///< sprite sheet name (assets/sprites/<sprite>.txt); may be empty
    float fps = 8;            ///< frames per second, above 0
    bool loop = true;         ///< wrap to the first frame (and repeat the events) after a pass
    std::vector<int> frames;  ///< indices into the sheet, at least one
    std::vector<AnimEvent> events;      ///< in file order
    std::vector<StateHookEntry> hooks;  ///< made anew for each controller

    /// One pass in seconds: frames / fps.
    double Length() const { return static_cast<double>(frames.size()) / fps; }
};

/// A complete state machine as read from assets/anim/<name>.json. Immutable once read and
/// shared by every controller that plays it.
struct AnimGraph {
    std::string name;                                          ///< the file's name, for messages
    std::vector<AnimState> states;                             ///< at least one
    std::vector<AnimParameter> parameters;                     ///< in file order
    std::vector<AnimTransition> anyTransitions;                ///< tried first, in file order
    std::vector<std::vector<AnimTransition>> transitionsFrom;  ///< per state, in file order
    int defaultState = 0;                                      ///< where a controller starts

    /// Index of the state or parameter with this name, or -1.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

}  // namespace engine
