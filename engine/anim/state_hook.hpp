#pragma once

namespace engine {

class AnimController;

/// Behaviour attached to one named state of an animation graph. A hook object belongs to one
/// controller and keeps its fields between visits of its state. Across a transition the old
/// state's hooks see OnStateExit, then the new state's hooks see OnStateEnter; OnStateUpdate
/// starts with the controller's next frame tick. Deactivating or destroying the object calls
/// no exit.
class StateHook {
  public:
    virtual ~StateHook() = default;
    /// When the controller enters the state (a transition, Play, or its first tick).
    virtual void OnStateEnter(AnimController& /*controller*/) {}
    /// On each frame tick of the controller while in the state (also with a delta of 0).
    virtual void OnStateUpdate(AnimController& /*controller*/) {}
    /// When the controller leaves the state (a transition or Play).
    virtual void OnStateExit(AnimController& /*controller*/) {}
};

}  // namespace engine
