#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_graph.hpp"
#include "engine/anim/state_hook.hpp"
#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// The animation state machine of an object: plays the states of a graph
/// (assets/anim/<graph>.json), switches between them by its parameters or directly by Play,
/// calls the states' hooks and fires their events.
///
/// Each frame tick, with the scaled frame delta (a time scale of 0 freezes the state time):
///   1. the state time advances; events whose time was passed fire, in file order;
///   2. the state's hooks see OnStateUpdate;
///   3. at most one transition fires: any-state transitions first, then the current state's,
///      each list in file order; the first whose conditions hold (and whose exit time has been
///      reached) wins. Its triggers are consumed, the old state's hooks see OnStateExit and the
///      new state's OnStateEnter; the new state starts at time 0 and updates from the next tick.
/// The default state is entered right before the first tick. A trigger stays set until a
/// transition consumes it or ResetTrigger clears it. Deactivation keeps the state and the
/// parameters as they are (no exit); the controller goes on where it stopped.
class AnimController : public Component {
  public:
    /// Name of the graph file (assets/anim/<graph>.json), read when the object is created.
    std::string graph;

    /// Fields: "graph". Operations: "Play", "PlayFromStart", "SetTrigger", "ResetTrigger".
    static void Describe(Describer<AnimController>& d);

    // Parameters. A name the graph lacks, or a parameter of another type, is logged once and
    // ignored (reads give 0 / false).
    /// Sets a bool parameter.
    void SetBool(const std::string& name, bool value);
    /// Sets an int parameter.
    void SetInteger(const std::string& name, int value);
    /// Sets a float parameter.
    void SetFloat(const std::string& name, float value);
    /// Sets a trigger; it stays set until a transition consumes it or it is reset.
    void SetTrigger(const std::string& name);
    /// Clears a trigger without firing anything.
    void ResetTrigger(const std::string& name);
    /// A bool parameter, or whether a trigger is set.
    bool GetBool(const std::string& name) const;
    /// An int parameter.
    int GetInteger(const std::string& name) const;
    /// A float parameter.
    float GetFloat(const std::string& name) const;

    /// Switches to the state now, from its start: exit of the current state, then enter of the
    /// new one. Playing the state already playing changes nothing (callers may ask for their
    /// state on every tick without freezing it at its first frame). An unknown name is logged
    /// and ignored.
    void Play(const std::string& stateName);
    /// As Play, but restarts the state also when it is the current one (exit, enter, time 0).
    void PlayFromStart(const std::string& stateName);
    /// The current state's name; empty without a graph.
    const std::string& CurrentStateName() const;
    /// Whether the current state has this name.
    bool IsInState(std::string_view stateName) const;
    /// Time in the current state divided by its length. It keeps counting past 1 in every
    /// state: 2.25 in a looping state is a quarter into its third pass; a one-shot state holds
    /// its last frame from 1 on.
    float NormalizedTime() const;
    /// Seconds (scaled) since the current state was entered.
    float TimeInState() const { return static_cast<float>(time_); }
    /// One pass of the current state, seconds (frames / fps); 0 without a graph.
    float StateLength() const;
    /// Sprite sheet of the current state (what a sprite renderer draws); empty for none.
    const std::string& CurrentSprite() const;
    /// Frame of that sheet to draw now.
    int CurrentFrame() const;

    /// Attaches a hook to the state of that name (in this controller only); returns it.
    StateHook& AddHook(const std::string& stateName, std::unique_ptr<StateHook> hook);
    /// The first hook of class H on the named state, or null (hooks made from the graph too).
    template <class H>
    H* GetHook(std::string_view stateName) const {
        for (const auto& h : hooks_) {
            if (h.stateName != stateName) continue;
            if (auto* found = dynamic_cast<H*>(h.hook.get())) return found;
        }
        return nullptr;
    }

    /// Plays `g` from its default state with its default parameter values (graphs built in
    /// code; the `graph` field does the same from data). Hooks added in code stay.
    void SetGraph(std::shared_ptr<const AnimGraph> g);
    /// The graph being played, or null.
    const AnimGraph* Graph() const { return graph_.get(); }

    /// Reads the `graph` file.
    void OnCreate() override;
    /// Enters the default state (unless Play already chose one).
    void OnStart() override;
    /// Advances the state machine; see the class comment.
    void FrameTick() override;

  private:
    struct Hook {
        std::string stateName;
        int state = -1;  // index in the graph, -1 while the graph lacks the state
        bool fromGraph = false;
        std::unique_ptr<StateHook> hook;
    };
    struct Value {
        int i = 0;  // bool, int, trigger
        float f = 0;
    };

    void LoadGraphField();
    void Switch(const std::string& stateName, bool restart);
    const AnimState* State() const;
    int Parameter(const std::string& name, AnimParamType type) const;
    void Warn(const std::string& what) const;
    void Enter(int state);
    void Exit();
    template <class Call>
    void CallHooks(Call call);
    bool Holds(const AnimCondition& condition) const;
    bool CanFire(const AnimTransition& transition) const;
    void FireEvents(double from, double to, bool includeStart);
    void EvaluateTransitions();

    std::shared_ptr<const AnimGraph> graph_;
    std::string loadedGraph_;  // the `graph` value graph_ was read for
    std::vector<Value> values_;
    std::vector<Hook> hooks_;
    int state_ = -1;
    double time_ = 0;           // seconds in the current state
    bool entered_ = false;      // the current state's enter has run and its exit has not
    bool startPending_ = true;  // events at time 0 of the current state have not fired yet
    unsigned serial_ = 0;       // counts state entries: callbacks may switch the state
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
