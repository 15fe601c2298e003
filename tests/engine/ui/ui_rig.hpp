#pragma once

// A small interface world for the widget, binding and script tests: a scene of on-screen
// controls (fixtures/assets/scenes/Controls.json) whose buttons report to a CallLog, and a
// frame hook that feeds touches, keys and the gamepad in the right place of the frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/engine_components.hpp"
#include "engine/input/control_bindings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

/// What the buttons of the fixture called, in order: "jump down", "int 3", "object Menu".
class CallLog : public engine::Component {
  public:
    std::vector<std::string> calls;
    std::vector<long long> frames;  ///< the frame number of each call

    static void Describe(engine::Describer<CallLog>& d) {
        d.Operation("Ping", &CallLog::Ping);
        d.Operation("TakeInt", &CallLog::TakeInt);
        d.Operation("TakeFloat", &CallLog::TakeFloat);
        d.Operation("TakeString", &CallLog::TakeString);
        d.Operation("TakeObject", &CallLog::TakeObject);
    }
    void Ping() { Note("ping"); }
    void TakeInt(int v) { Note("int " + std::to_string(v)); }
    void TakeFloat(float v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        Note("float " + text);
    }
    void TakeString(std::string v) { Note(v); }
    void TakeObject(engine::SceneObject* o) { Note("object " + (o ? o->Name() : "none")); }

  private:
    void Note(std::string line) {
        calls.push_back(std::move(line));
        frames.push_back(GetRuntime().GetTime().FrameCount());
    }
};

/// Input for the next frame, applied where the platform would apply it.
class TestInput : public engine::FrameHook {
  public:
    std::vector<std::function<void(engine::InputState&)>> next;
    void BeforeFrame(engine::Runtime& runtime) override {
        for (auto& step : next) step(runtime.Input());
        next.clear();
    }
};

inline engine::RuntimeOptions UiFixtureOptions() {
    engine::RuntimeOptions o;
    o.assetsDir = TW_FIXTURES_DIR "/ui/fixtures/assets";
    return o;
}

inline void RegisterComponents() {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    engine::ComponentRegistry::Global().Add<CallLog>("CallLog");
}

/// The real controls table of the game.
inline const engine::ControlBindings& GameControls() {
    static const engine::ControlBindings table =
        engine::ControlBindings::Load(TW_ASSETS_DIR "/controls.json");
    return table;
}

/// The Controls scene, stepped frame by frame; touches are given in canvas pixels (the screen
/// is 1280 x 720 unless a test changes it).
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterComponents();
        runtime.AddFrameHook(&input);
        scene = &runtime.LoadScene("Controls");
        log = scene->FindByName("Log")->GetComponent<CallLog>();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    /// One frame with this done to the input first.
    void FrameWith(std::function<void(engine::InputState&)> step) {
        input.next.push_back(std::move(step));
        Frame();
    }
    void TouchDown(int id, engine::Vec2 at) { Touch(id, at, engine::TouchPhase::Began); }
    void TouchMove(int id, engine::Vec2 at) { Touch(id, at, engine::TouchPhase::Moved); }
    void TouchUp(int id, engine::Vec2 at) { Touch(id, at, engine::TouchPhase::Ended); }
    void Touch(int id, engine::Vec2 at, engine::TouchPhase phase) {
        FrameWith([=](engine::InputState& in) {
            for (engine::Touch& t : in.Touches()) {
                if (t.id == id) {
                    t.position = at;
                    t.phase = phase;
                    return;
                }
            }
            in.Touches().push_back({id, at, phase});
        });
    }
    void HoldKey(engine::Key key, bool held) {
        FrameWith([=](engine::InputState& in) { in.SetKey(key, held); });
    }
    void UseGameControls() {
        scene->System<engine::WidgetSystem>().SetBindings(
            std::make_shared<const engine::ControlBindings>(GameControls()));
    }

    engine::SceneObject& Object(const char* name) {
        engine::SceneObject* o = scene->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Joystick& Stick(const char* name) {
        return *Object(name).GetComponent<engine::Joystick>();
    }
    engine::WidgetSystem& Widgets() { return scene->System<engine::WidgetSystem>(); }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        out.swap(log->calls);
        log->frames.clear();
        return out;
    }

    engine::Runtime runtime{UiFixtureOptions()};
    TestInput input;
    engine::Scene* scene = nullptr;
    CallLog* log = nullptr;
};

}  // namespace engine::testing
