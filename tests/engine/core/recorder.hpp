/*
 * Gives the core tests components whose calls and loaded fields can be checked. Recorder appends
 * the engine's calls to the one list behind Calls(), which nothing here empties, so a test that
 * compares the list has to clear it first. The static Describe of a type ties names in data to
 * members, and RegisterTestComponents ties type names to the types; it has to run before data
 * naming them is compiled. FixtureOptions points a Runtime at the test assets, and kFrame is the
 * step the tests pass to Frame.
 */
#pragma once

// Small components for the engine core tests: they record what the engine calls on them.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/operation_call.hpp"

namespace engine::testing {

/// The calls of every Recorder, in order, as "<label>.<call>".
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public engine::Component {
  public:
    std::string label;
    int number = 0;
    float speed = 0;
    bool flag = false;
    engine::Vec2 point;
    engine::Color color;
    engine::LayerMask mask;
    std::vector<float> values;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> partner;
    const engine::Template* prefab = nullptr;
    engine::OperationCall call;

    /// Optional: what a tick does besides recording (spawning, deactivating, ...).
    std::function<void(Recorder&)> onPhysicsTick;
    std::function<void(Recorder&)> onFrameTick;
    int physicsTicks = 0;
    int frameTicks = 0;

    static void Describe(engine::Describer<Recorder>& d) {
        d.Field("label", &Recorder::label);
        d.Field("number", &Recorder::number);
        d.Field("speed", &Recorder::speed);
        d.Field("flag", &Recorder::flag);
        d.Field("point", &Recorder::point);
        d.Field("color", &Recorder::color);
        d.Field("mask", &Recorder::mask);
        d.Field("values", &Recorder::values);
        d.Field("target", &Recorder::target);
        d.Field("partner", &Recorder::partner);
        d.Field("prefab", &Recorder::prefab);
        d.Field("call", &Recorder::call);
        d.State("physicsTicks", &Recorder::physicsTicks);
        // The member `target` is listed twice: as a field that data may set, and here as state
        // under a second name, so that reading state covers a reference too.
        d.State("target_state", &Recorder::target);
        d.Operation("Bump", &Recorder::Bump);
        d.Operation("Add", &Recorder::Add);
        d.Operation("Choose", &Recorder::Choose);
        d.Operation("Scale", &Recorder::Scale);
    }

    void Bump() { Note("Bump"); }
    void Add(int n) { number += n; }
    // Null is a legal argument: it is what arrives when a template is asked for by a name that
    // does not exist.
    void Choose(const engine::Template* chosen) { prefab = chosen; }
    void Scale(float by) { speed *= by; }

    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnStart() override { Note("OnStart"); }
    void PhysicsTick() override {
        ++physicsTicks;
        // Only the first tick is written to the list, which keeps it the same however many ticks
        // run; the counter goes on. It is raised before the hook, so a hook sees 1 on the first
        // tick.
        if (physicsTicks == 1) Note("PhysicsTick");
        if (onPhysicsTick) onPhysicsTick(*this);
    }
    void FrameTick() override {
        ++frameTicks;
        if (frameTicks == 1) Note("FrameTick");
        if (onFrameTick) onFrameTick(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const std::string& call) {
        // An object 'B' without a label gives 'B.OnStart'; with the label 'x' it gives
        // 'x.OnStart'.
        Calls().push_back((label.empty() ? Object().Name() : label) + "." + call);
    }
};

/// One step of a Follower's route: where to go is required, the pause is not.
struct Leg {
    engine::Ref<engine::SceneObject> to;
    float pause = 0;

    static void Describe(engine::Describer<Leg>& d) {
        d.Field("to", &Leg::to, engine::Required());
        d.Field("pause", &Leg::pause);
    }
};

/// A component that cannot work without what it follows and what it drops.
class Follower : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> leader;
    engine::Ref<Recorder> partner;
    const engine::Template* trail = nullptr;
    std::vector<Leg> route;

    static void Describe(engine::Describer<Follower>& d) {
        d.Field("leader", &Follower::leader, engine::Required());
        d.Field("partner", &Follower::partner, engine::Required());
        d.Field("trail", &Follower::trail, engine::Required());
        d.Field("route", &Follower::route);
    }
};

/// Takes its fields from Follower and adds none.
class CloseFollower : public Follower {
  public:
    // Errors about the included fields name CloseFollower, not Follower.
    static void Describe(engine::Describer<CloseFollower>& d) { d.template Include<Follower>(); }
};

// Called by many tests in one process, so the registry gets the same names again and again and has
// to take that.
inline void RegisterTestComponents() {
    engine::ComponentRegistry::Global().Add<Recorder>("Recorder");
    engine::ComponentRegistry::Global().Add<Follower>("Follower");
    engine::ComponentRegistry::Global().Add<CloseFollower>("CloseFollower");
}

inline engine::RuntimeOptions FixtureOptions() {
    engine::RuntimeOptions o;
    o.assetsDir = TW_FIXTURES_DIR "/core/fixtures/assets";
    return o;
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace engine::testing
