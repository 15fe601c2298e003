/*
 * Runs one object's state machine over a shared, read-only graph, keeping parameter values, hooks
 * and state time per controller. A tick fires the events it passed, then the update hooks, then at
 * most one transition; Play takes the same path of Exit, then Enter, at once. Events and hooks may
 * call back into Play or SetGraph, so each state entry and graph change raises serial_, and the
 * loops compare it after a call to see whether the state they began with is still current.
 */
#include "engine/anim/anim_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_graph_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/data/component_registry.hpp"

namespace engine {
namespace {

const std::string kNoName;

}  // namespace

void AnimController::Describe(Describer<AnimController>& d) {
    d.Field("graph", &AnimController::graph);
    d.Operation("Play", &AnimController::Play);
    d.Operation("PlayFromStart", &AnimController::PlayFromStart);
    d.Operation("SetTrigger", &AnimController::SetTrigger);
    d.Operation("ResetTrigger", &AnimController::ResetTrigger);
}

void AnimController::OnCreate() {
    LoadGraphField();
}

void AnimController::OnStart() {
    LoadGraphField();
    if (graph_ && !entered_) Enter(state_);
}

// Follows the `graph` field: a changed name takes effect at the next tick or Play. A graph set in
// code stays while the field keeps its value, since only a difference from loadedGraph_ triggers a
// load.
void AnimController::LoadGraphField() {
    if (graph == loadedGraph_) return;
    SetGraph(graph.empty() ? nullptr : GetScene().System<AnimGraphLibrary>().Get(graph));
    // Set last, so that a load that throws leaves the old name here and is tried again on the next
    // call.
    loadedGraph_ = graph;
}

// Resets values, state and time without calling exit hooks; the default state is entered later, by
// OnStart or FrameTick, unless Play comes first. Null is allowed and leaves state_ at -1.
void AnimController::SetGraph(std::shared_ptr<const AnimGraph> g) {
    graph_ = std::move(g);
    values_.assign(graph_ ? graph_->parameters.size() : 0, Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i].i = graph_->parameters[i].type == AnimParamType::Trigger
                           ? 0
                           : graph_->parameters[i].intDefault;
        values_[i].f = graph_->parameters[i].floatDefault;
    }
    state_ = graph_ ? graph_->defaultState : -1;
    time_ = 0;
    entered_ = false;
    startPending_ = true;
    ++serial_;

    // Hooks added in code survive a graph change, while graph hooks are dropped and made anew.
    // Graph hooks go first, so they run before code hooks of the same state.
    std::vector<Hook> fromCode;
    for (auto& h : hooks_) {
        if (!h.fromGraph) fromCode.push_back(std::move(h));
    }
    hooks_.clear();
    const std::size_t states = graph_ ? graph_->states.size() : 0;
    for (std::size_t s = 0; s < states; ++s) {
        for (const StateHookEntry& entry : graph_->states[s].hooks) {
            hooks_.push_back({graph_->states[s].name, static_cast<int>(s), true, entry.Create()});
        }
    }
    for (auto& h : fromCode) {
        // An index belongs to one graph, so each kept hook is looked up again by name; -1 leaves
        // it dormant until a graph has that state.
        h.state = graph_ ? graph_->FindState(h.stateName) : -1;
        if (graph_ && h.state < 0) Warn("no state '" + h.stateName + "' for a hook");
        hooks_.push_back(std::move(h));
    }
}

// May be called before a graph is set: the hook then waits at -1 until SetGraph finds its state.
// The returned reference outlasts growth of hooks_, since only the owning pointer moves. `hook`
// must not be null.
StateHook& AnimController::AddHook(const std::string& stateName, std::unique_ptr<StateHook> hook) {
    Hook h{stateName, graph_ ? graph_->FindState(stateName) : -1, false, std::move(hook)};
    if (graph_ && h.state < 0) Warn("no state '" + stateName + "' for a hook");
    StateHook& added = *h.hook;
    hooks_.push_back(std::move(h));
    return added;
}

// Parameters may be read or set on every tick, so each distinct message is logged once per
// controller. The qualified call is needed: plain Warn would find this member and recurse.
void AnimController::Warn(const std::string& what) const {
    if (!warned_.insert(what).second) return;
    engine::Warn("AnimController '" + Object().Name() + "': " + what);
}

const AnimState* AnimController::State() const {
    return graph_ && state_ >= 0 ? &graph_->states[static_cast<std::size_t>(state_)] : nullptr;
}

// Gives the index of a parameter that may be used as `type`, or -1 after a warning. A trigger also
// passes as Bool so that GetBool can read it; SetBool turns it away itself.
int AnimController::Parameter(const std::string& name, AnimParamType type) const {
    if (!graph_) {
        Warn("no graph for parameter '" + name + "'");
        return -1;
    }
    int index = graph_->FindParameter(name);
    if (index < 0) {
        Warn("no parameter '" + name + "' in " + graph_->name);
        return -1;
    }
    AnimParamType actual = graph_->parameters[static_cast<std::size_t>(index)].type;
    bool triggerAsBool = type == AnimParamType::Bool && actual == AnimParamType::Trigger;
    if (actual != type && !triggerAsBool) {
        Warn("parameter '" + name + "' is of another type");
        return -1;
    }
    return index;
}

void AnimController::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, AnimParamType::Bool);
    if (i < 0) return;
    if (graph_->parameters[static_cast<std::size_t>(i)].type == AnimParamType::Trigger) {
        Warn("parameter '" + name + "' is a trigger: use SetTrigger");
        return;
    }
    values_[static_cast<std::size_t>(i)].i = value ? 1 : 0;
}

void AnimController::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, AnimParamType::Int); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = value;
    }
}

void AnimController::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, AnimParamType::Float); i >= 0) {
        values_[static_cast<std::size_t>(i)].f = value;
    }
}

void AnimController::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimParamType::Trigger); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = 1;
    }
}

void AnimController::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimParamType::Trigger); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = 0;
    }
}

bool AnimController::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].i != 0;
}

int AnimController::GetInteger(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

float AnimController::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void AnimController::Play(const std::string& stateName) {
    Switch(stateName, false);
}

void AnimController::PlayFromStart(const std::string& stateName) {
    Switch(stateName, true);
}

void AnimController::Switch(const std::string& stateName, bool restart) {
    LoadGraphField();
    int target = graph_ ? graph_->FindState(stateName) : -1;
    if (target < 0) {
        Warn("no state '" + stateName + "' to play");
        return;
    }
    // Before the first entry, playing the default state still has to run its enter hooks, hence
    // the entered_ test.
    if (entered_ && target == state_ && !restart) return;
    const unsigned serial = serial_;
    Exit();
    if (serial != serial_) return;  // an exit hook has switched the state already
    Enter(target);
}

const std::string& AnimController::CurrentStateName() const {
    const AnimState* s = State();
    return s ? s->name : kNoName;
}

bool AnimController::IsInState(std::string_view stateName) const {
    const AnimState* s = State();
    return s && s->name == stateName;
}

float AnimController::NormalizedTime() const {
    const AnimState* s = State();
    return s ? static_cast<float>(time_ / s->Length()) : 0.0f;
}

float AnimController::StateLength() const {
    const AnimState* s = State();
    return s ? static_cast<float>(s->Length()) : 0.0f;
}

const std::string& AnimController::CurrentSprite() const {
    const AnimState* s = State();
    return s ? s->sprite : kNoName;
}

// With 4 frames at 8 fps, 0.7 s gives floor(5.6) = 5: a looping state shows entry 5 % 4 = 1, a
// one-shot state stays at entry 3. The result is the sheet index stored at that entry.
int AnimController::CurrentFrame() const {
    const AnimState* s = State();
    if (!s) return 0;
    const auto count = static_cast<long long>(s->frames.size());
    auto index = static_cast<long long>(std::floor(time_ * s->fps));
    index = s->loop ? index % count : std::min(index, count - 1);
    return s->frames[static_cast<std::size_t>(index)];
}

template <class Call>
void AnimController::CallHooks(Call call) {
    const int state = state_;
    const unsigned serial = serial_;
    // By index: a hook may add hooks.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].state != state) continue;
        call(*hooks_[i].hook);
        if (serial != serial_ || !IsActiveAndEnabled()) return;
    }
}

// The fields are set before the hooks run, so a hook that calls Play finds this state entered and
// exits it before entering the next.
void AnimController::Enter(int state) {
    state_ = state;
    time_ = 0;
    startPending_ = true;
    entered_ = true;
    ++serial_;
    CallHooks([this](StateHook& h) { h.OnStateEnter(*this); });
}

void AnimController::Exit() {
    if (!entered_) return;
    // Cleared first, so that a Play from inside an exit hook does not exit again.
    entered_ = false;
    CallHooks([this](StateHook& h) { h.OnStateExit(*this); });
}

bool AnimController::Holds(const AnimCondition& c) const {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const bool isFloat =
        graph_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimParamType::Float;
    switch (c.op) {
        case AnimConditionOp::TriggerSet:
            return v.i != 0;
        case AnimConditionOp::Equals:
            return v.i == c.intValue;
        case AnimConditionOp::NotEquals:
            return v.i != c.intValue;
        case AnimConditionOp::Greater:
            return isFloat ? v.f > c.floatValue : v.i > c.intValue;
        case AnimConditionOp::Less:
            return isFloat ? v.f < c.floatValue : v.i < c.intValue;
    }
    return false;
}

// A transition without conditions fires on its exit time alone, as all_of holds for an empty list.
// An exit time of 0.75 on a 0.5 s state is reached at 0.375 s.
bool AnimController::CanFire(const AnimTransition& t) const {
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const AnimCondition& c) { return Holds(c); });
}

// Fires the events in the normalised interval (from, to]. The open start keeps an event that fell
// exactly on the last tick from firing twice; includeStart closes it on a state's first tick, so
// that events at 0 are not lost.
void AnimController::FireEvents(double from, double to, bool includeStart) {
    const AnimState& s = *State();
    const unsigned serial = serial_;
    for (const AnimEvent& e : s.events) {
        const double t = e.time;
        bool passed = false;
        if (s.loop) {
            // The first pass of `t` (at k + t, k = 0, 1, ...) after `from`: at most one call
            // per tick, however many passes a long tick jumps over.
            double k = includeStart ? std::ceil(from - t) : std::floor(from - t) + 1;
            // From 0.9 to 1.2 with t = 0.1: k = floor(0.8) + 1 = 1 and 1 + 0.1 <= 1.2, so it
            // fires. The clamp matters for t = 1 on the first tick, where ceil(0 - 1) = -1 would
            // place a pass at time 0.
            passed = std::max(k, 0.0) + t <= to;
        } else {
            passed = (includeStart ? t >= from : t > from) && t <= to;
        }
        if (!passed) continue;
        if (!InvokeOperation(GetRuntime().Registry(), Object(), e.call, e.arg)) {
            Warn("state '" + s.name + "': no operation '" + e.call + "' for its event");
        }
        if (serial != serial_ || !IsActiveAndEnabled()) return;
    }
}

void AnimController::EvaluateTransitions() {
    const AnimTransition* chosen = nullptr;
    for (const AnimTransition& t : graph_->anyTransitions) {
        // Without this, an any-state transition whose conditions stay true would restart its
        // target on every tick.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (CanFire(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const AnimTransition& t : graph_->transitionsFrom[static_cast<std::size_t>(state_)]) {
            if (CanFire(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return;
    // Only the chosen transition's triggers are cleared, and before Exit, so a trigger set by an
    // exit or enter hook survives for a later tick.
    for (const AnimCondition& c : chosen->conditions) {
        if (c.op == AnimConditionOp::TriggerSet)
            values_[static_cast<std::size_t>(c.parameter)].i = 0;
    }
    const int target = chosen->to;
    const unsigned serial = serial_;
    Exit();
    if (serial != serial_) return;  // an exit hook has switched the state already
    Enter(target);
}

void AnimController::FrameTick() {
    LoadGraphField();
    if (!graph_) return;
    // Callbacks may replace the graph; keep this one alive until the tick is over.
    const std::shared_ptr<const AnimGraph> keep = graph_;
    if (!entered_) Enter(state_);
    if (!IsActiveAndEnabled()) return;
    const unsigned serial = serial_;
    const double length = State()->Length();
    const double before = time_ / length;
    time_ += DeltaTime();
    const bool includeStart = startPending_;
    // Cleared before the events run, as a callback that enters a state sets it again for that
    // state.
    startPending_ = false;
    FireEvents(before, time_ / length, includeStart);
    if (serial != serial_ || !IsActiveAndEnabled()) return;
    CallHooks([this](StateHook& h) { h.OnStateUpdate(*this); });
    if (serial != serial_ || !IsActiveAndEnabled()) return;
    EvaluateTransitions();
}

}  // namespace engine
