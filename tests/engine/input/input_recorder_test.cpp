// Recording input: fingers, the mouse, keys and scripts are written down at the frame they act,
// as the buttons and joysticks they reach, and replaying the record acts the same.
#include "engine/input/input_recorder.hpp"

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/input/window_focus.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;
using nlohmann::json;
using Calls = std::vector<std::string>;

constexpr Vec2 kMoveCentre{200, 170};  // handle range 100, dead zone 0.2
constexpr Vec2 kJump{1130, 150};
constexpr Vec2 kPing{240, 360};
constexpr Vec2 kNothing{640, 40};

// Whether the primary pointer was held after each frame (what the fire gate reads).
struct PointerLog : engine::FrameHook {
    std::vector<bool> held;
    void AfterFrame(engine::Runtime& runtime) override {
        held.push_back(runtime.Input().PointerHeld());
    }
};

// The window's focus as a platform would keep it; notes the frames in which it changed.
struct FakeFocus : engine::WindowFocus {
    explicit FakeFocus(engine::Runtime& runtime) : runtime(runtime) {}
    bool Focused() const override { return focused; }
    void SetFocused(bool now) override {
        if (now == focused) return;
        focused = now;
        changes.push_back(runtime.GetTime().FrameCount() - 1);
    }
    engine::Runtime& runtime;
    bool focused = true;
    std::vector<long long> changes;
};

// The Controls scene with the game's controls table and a recorder after the test's input, as
// the program sets them up.
class RecorderTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        UseGameControls();
        runtime.AddFrameHook(&recorder);
        runtime.AddFrameHook(&pointer);
        runtime.Provide<engine::WidgetInputListener>(&recorder);
        runtime.Provide<engine::WindowFocus>(&focus);
    }
    // A finger as the platform gives it: the first one down holds the primary pointer.
    void Finger(int id, Vec2 at, engine::TouchPhase phase, bool primary) {
        FrameWith([=](engine::InputState& in) {
            auto& touches = in.Touches();
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [id](const engine::Touch& t) { return t.id == id; });
            if (it == touches.end()) {
                touches.push_back({id, at, phase});
            } else {
                it->position = at;
                it->phase = phase;
            }
            if (primary) in.SetPointer(phase != engine::TouchPhase::Ended, at);
        });
    }
    json Recorded() const { return engine::InputScript::ToJson(recorder.Events(), std::nullopt); }

    engine::InputRecorder recorder;
    PointerLog pointer;
    FakeFocus focus{runtime};
};

// Replays `script` on a new Controls scene for `frames` frames, recording again.
struct Replay {
    Replay(const json& script, int frames) {
        RegisterComponents();
        runtime.Provide<engine::ControlBindings>(&controls);
        runtime.LoadScene("Controls");
        played = engine::InputScript::Parse(script, "replay.json");
        runtime.AddFrameHook(&played);
        runtime.AddFrameHook(&recorder);
        runtime.AddFrameHook(&pointer);
        runtime.Provide<engine::WidgetInputListener>(&recorder);
        runtime.Provide<engine::WindowFocus>(&focus);
        for (int i = 0; i < frames; ++i) runtime.Frame(played.FrameTime(i, kFrame));
    }
    Calls LogCalls() {
        return runtime.ActiveScene()->FindByName("Log")->GetComponent<CallLog>()->calls;
    }
    engine::ControlBindings controls = GameControls();
    engine::Runtime runtime{UiFixtureOptions()};
    engine::InputScript played;
    engine::InputRecorder recorder;
    PointerLog pointer;
    FakeFocus focus{runtime};
};

TEST_F(RecorderTest, FingersMouseAndKeysAreWrittenAsTheButtonsJoysticksAndKeysTheyReach) {
    TouchDown(1, kJump);                       // 0: press
    TouchUp(1, kJump);                         // 1: a click
    TouchDown(2, kJump);                       // 2: press ...
    TouchMove(2, kNothing);                    // 3
    TouchUp(2, kNothing);                      // 4: ... and off the button: no click
    TouchDown(3, kMoveCentre + Vec2{50, 0});   // 5: the stick by value
    TouchMove(3, kMoveCentre + Vec2{52, 0});   // 6
    TouchMove(3, kMoveCentre + Vec2{0, -80});  // 7
    TouchUp(3, kMoveCentre + Vec2{0, -80});    // 8: let go: 0
    HoldKey(engine::Key::D, true);             // 9
    Frame();                                   // 10: held, nothing new
    HoldKey(engine::Key::D, false);            // 11
    FrameWith([](engine::InputState& in) {     // 12: down and up in one frame
        in.SetKey(engine::Key::Escape, true);
        in.SetKey(engine::Key::Escape, false);
    });
    FrameWith([](engine::InputState& in) { in.SetPointer(true, kPing); });   // 13
    FrameWith([](engine::InputState& in) { in.SetPointer(false, kPing); });  // 14
    Widgets().TapWidget("IntButton");                                        // 15: scripted
    Frame();
    FrameWith([](engine::InputState& in) {  // 16: a game controller, read every frame
        engine::GamepadState& pad = in.Gamepad();
        pad.connected = true;
        pad.leftStick = {0.5f, 0};
        pad.dpadDown = true;
    });
    Frame();  // 17: the same
    FrameWith([](engine::InputState& in) { in.Gamepad() = engine::GamepadState{}; });  // 18: gone
    FrameWith([this](engine::InputState&) { focus.SetFocused(false); });  // 19: the window away
    Frame();                                                              // 20
    FrameWith([this](engine::InputState&) { focus.SetFocused(true); });   // 21: back
    const json expected = json::parse(R"([
        {"frame": 0, "press": "JumpButton", "finger": true},
        {"frame": 1, "release": "JumpButton", "finger": true},
        {"frame": 2, "press": "JumpButton", "finger": true},
        {"frame": 4, "cancel": "JumpButton", "finger": true},
        {"frame": 5, "move": 0.5}, {"frame": 6, "move": 0.52}, {"frame": 7, "move": [0, -0.8]},
        {"frame": 8, "move": 0}, {"frame": 9, "keyDown": "D"}, {"frame": 11, "keyUp": "D"},
        {"frame": 12, "key": "Escape"}, {"frame": 13, "pointer": [0.1875, 0.5]},
        {"frame": 13, "press": "PingButton", "finger": true}, {"frame": 14, "pointer": null},
        {"frame": 14, "release": "PingButton", "finger": true}, {"frame": 15, "tap": "IntButton"},
        {"frame": 16, "pad": {"left": [0.5, 0], "right": [0, 0], "trigger": 0, "buttons": ["down"]}},
        {"frame": 18, "pad": null}, {"frame": 19, "focus": false}, {"frame": 21, "focus": true}])");
    // Frames counted from the first one of this test (the scene loaded before frame 0).
    EXPECT_EQ(Recorded(), expected);
    EXPECT_EQ(recorder.FrameTimes(), (std::vector<engine::FrameTimeRun>{{22, kFrame}}));
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up", "jump click", "jump down", "jump up",
                                  "pause", "ping", "int 3"}));
}

TEST_F(RecorderTest, ReplayingTheRecordActsTheSameAndRecordsTheSameAgain) {
    using Phase = engine::TouchPhase;
    constexpr Vec2 kFire{1130, 320};
    Finger(1, kMoveCentre + Vec2{-37, 61}, Phase::Began, true);
    Finger(2, kFire, Phase::Began, false);  // the fire button, with the stick still held
    Frame(20);
    Finger(1, kMoveCentre + Vec2{130, -7}, Phase::Moved, true);  // beyond the range: clamped
    Frame(5);
    // The stick's finger lifts while the fire button is still held: the pointer is let go.
    Finger(1, kMoveCentre + Vec2{130, -7}, Phase::Ended, true);
    Frame(5);
    Finger(2, kFire, Phase::Ended, false);
    HoldKey(engine::Key::LeftShift, true);
    Finger(3, kJump, Phase::Began, true);
    Frame(5);
    HoldKey(engine::Key::LeftShift, false);
    Finger(3, kJump, Phase::Ended, true);
    Frame(3);
    const int frames = static_cast<int>(runtime.GetTime().FrameCount());
    Replay replay(Recorded(), frames);
    EXPECT_EQ(replay.LogCalls(), log->calls);
    EXPECT_EQ(replay.pointer.held, pointer.held);
    EXPECT_EQ(replay.runtime.ActiveScene()->StateHash(), scene->StateHash());
    EXPECT_EQ(engine::InputScript::ToJson(replay.recorder.Events(), std::nullopt), Recorded());
}

TEST(RecordRoundTrip, AScriptOfEveryKindIsRecordedAsItselfAndReadsBackTheSame) {
    const json script = json::parse(R"({"seed": 18446744073709551615, "events": [
        {"frame": 0, "move": 0.25}, {"frame": 1, "tap": "PingButton"},
        {"frame": 2, "press": "ShootButton"}, {"frame": 2, "aim": [0.6, -0.8]},
        {"frame": 3, "press": "JumpButton"}, {"frame": 4, "release": "ShootButton"},
        {"frame": 5, "cancel": "JumpButton"}, {"frame": 6, "key": "Escape"},
        {"frame": 7, "keyDown": "D"}, {"frame": 9, "keyUp": "D"}, {"frame": 10, "move": [0.1, 0.2]},
        {"frame": 11, "pad": {"left": [0, -1], "right": [0.5, 0.5], "trigger": 0.25,
                              "buttons": ["down"]}},
        {"frame": 11, "aim": [0, 0]}, {"frame": 12, "pointer": [0.1875, 0.5]},
        {"frame": 12, "press": "PingButton", "finger": true}, {"frame": 13, "focus": false},
        {"frame": 13, "pointer": null},
        {"frame": 13, "release": "PingButton", "finger": true}],
        "frameTimes": [[3, 0.016666668], [2, 0.02], [1, 0], [8, 0.25]]})");
    engine::InputScript read = engine::InputScript::Parse(script, "every.json");
    ASSERT_EQ(read.Seed(), 18446744073709551615ull);
    EXPECT_EQ(engine::InputScript::ToJson(read.Events(), read.Seed(), read.FrameTimes()), script);
    const float times[] = {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 0.02f, 0.02f, 0, 0.25f, 0.25f};
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(read.FrameTime(frame, -1), times[frame]);
    EXPECT_EQ(read.FrameTime(13, -1), 0.25f);
    EXPECT_EQ(read.FrameTime(14, -1), -1);
    EXPECT_EQ(read.TimedFrames(), 14);

    Replay replay(script, 14);
    // In one frame the recorder writes keys and the pad first, then buttons, then sticks.
    EXPECT_EQ(engine::InputScript::ToJson(replay.recorder.Events(), std::nullopt),
              engine::InputScript::ToJson(read.Events(), std::nullopt));
    EXPECT_EQ(replay.recorder.Events(), read.Events());
    EXPECT_EQ(replay.recorder.FrameTimes(), read.FrameTimes());
    EXPECT_EQ(replay.LogCalls(),
              (Calls{"ping", "shoot down", "jump down", "shoot up", "jump up", "pause", "ping"}));
    // Scripted presses hold the pointer while a button is held (2 to 4), the replayed pointer
    // while it is down (12).
    const std::vector<bool> held = {false, false, true,  true,  true,  false, false,
                                    false, false, false, false, false, true,  false};
    EXPECT_EQ(replay.pointer.held, held);
    EXPECT_EQ(replay.focus.changes, std::vector<long long>{13});
}

}  // namespace
}  // namespace engine::testing
