#pragma once

// Shared pieces of the animation tests: a hook and a component that record what reaches them,
// and a fixture with one animated object in an empty scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.hpp"
#include "engine/anim/anim_graph_reader.hpp"
#include "engine/anim/state_hook_registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/engine_components.hpp"

namespace engine::testing {

using Strings = std::vector<std::string>;

/// Everything the recorders below saw, in order.
inline Strings& HookCalls() {
    static Strings calls;
    return calls;
}

/// Records "<label>.enter", "<label>.update" (with the state it saw) and "<label>.exit".
class RecordingHook : public engine::StateHook {
  public:
    std::string label;
    int visits = 0;  ///< enters over the hook's life: fields outlive a visit

    RecordingHook() = default;
    explicit RecordingHook(std::string l) : label(std::move(l)) {}
    static void Describe(engine::Describer<RecordingHook>& d) {
        d.Field("label", &RecordingHook::label);
    }

    void OnStateEnter(engine::AnimController&) override {
        ++visits;
        HookCalls().push_back(label + ".enter");
    }
    void OnStateUpdate(engine::AnimController&) override {
        HookCalls().push_back(label + ".update");
    }
    void OnStateExit(engine::AnimController&) override { HookCalls().push_back(label + ".exit"); }
};

/// Operations for animation events to call.
class EventSink : public engine::Component {
  public:
    static void Describe(engine::Describer<EventSink>& d) {
        d.Operation("Throw", &EventSink::Throw);
        d.Operation("Hit", &EventSink::Hit);
        d.Operation("Say", &EventSink::Say);
    }
    void Throw() { HookCalls().push_back("Throw"); }
    void Hit(float amount) { HookCalls().push_back("Hit " + std::to_string(amount)); }
    void Say(const std::string& text) { HookCalls().push_back("Say " + text); }
};

inline std::shared_ptr<const engine::AnimGraph> Graph(const engine::Json& doc) {
    return std::make_shared<const engine::AnimGraph>(
        engine::ReadAnimGraph(doc, "test.json", nullptr));
}

/// A looping state "name" of `frames` frames at 8 fps (0.125 s per frame).
inline engine::Json LoopState(const std::string& name, int frames = 4) {
    return {{"name", name}, {"sprite", name + "_sheet"}, {"fps", 8}, {"frames", frames}};
}

constexpr float kFrame = 1.0f / 60;

class AnimFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        engine::ComponentRegistry::Global().Add<EventSink>("AnimEventSink");
        engine::StateHookRegistry::Global().Add<RecordingHook>("RecordingHook");
        HookCalls().clear();
    }

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions o;
        o.assetsDir = TW_FIXTURES_DIR "/anim/fixtures/assets";
        return o;
    }

    /// A new object carrying a controller that plays `doc` and an event sink.
    engine::AnimController& Animated(const engine::Json& doc, const std::string& name = "Hero") {
        engine::SceneObject* o = scene.CreateObject(name);
        o->AddComponent<EventSink>();
        auto* anim = o->AddComponent<engine::AnimController>();
        anim->SetGraph(Graph(doc));
        return *anim;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(kFrame);
    }

    engine::Runtime runtime{Options()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
};

}  // namespace engine::testing
