// Keyboard and gamepad drive the on-screen controls through the game's controls table, so the
// game's operations cannot tell them from touches.
#include "engine/input/control_bindings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/load_error.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Key;
using engine::Vec2;
using Calls = std::vector<std::string>;

class BindingTest : public ControlsTest {
  protected:
    // The base fixture is set up first because the game's controls are added to what it builds.
    // One frame then runs before the test sends any input.
    void SetUp() override {
        ControlsTest::SetUp();
        UseGameControls();
        Frame();
    }
    // Runs one frame in which the gamepad is connected and set edits its state. The callable is
    // captured by copy, so it does not depend on this parameter staying alive.
    void Pad(std::function<void(engine::GamepadState&)> set) {
        FrameWith([=](engine::InputState& in) {
            in.Gamepad().connected = true;
            set(in.Gamepad());
        });
    }
};

TEST_F(BindingTest, KeysAndGamepadButtonsCallTheSameOperationsAsTouches) {
    // One way to work a control. Press and release are separate so that the test can let frames
    // pass in between.
    struct Way {
        const char* what;
        std::function<void()> press;
        std::function<void()> release;
    };
    auto touch = [this](Vec2 at) {
        // The position is captured by value, because these callables run after touch has returned;
        // a reference to at would dangle. The key and pad helpers copy their arguments for the
        // same reason.
        return Way{"touch", [=, this] { TouchDown(1, at); }, [=, this] { TouchUp(1, at); }};
    };
    auto key = [this](const char* what, engine::Key k) {
        return Way{what, [=, this] { HoldKey(k, true); }, [=, this] { HoldKey(k, false); }};
    };
    auto pad = [this](const char* what, std::function<void(engine::GamepadState&, bool)> set) {
        // The same setter serves both halves, called with true to press and with false to let go.
        return Way{what, [=, this] { Pad([=](engine::GamepadState& g) { set(g, true); }); },
                   [=, this] { Pad([=](engine::GamepadState& g) { set(g, false); }); }};
    };
    struct Control {
        Calls expected;
        std::vector<Way> ways;
    };
    // Each row lists the calls one full press must cause, then the ways that must all cause
    // exactly those. Jump reports a click after its release, whereas pause reports a single call.
    // The trigger is analogue: 0.8 has to count as pressed and 0.1 as released, so it need not
    // return to zero.
    const Control controls[] = {
        {{"jump down", "jump up", "jump click"},
         {touch({1130, 150}), key("W", Key::W), key("Space", Key::Space),
          pad("pad a", [](engine::GamepadState& g, bool on) { g.a = on; })}},
        {{"slide down", "slide up"},
         {touch({980, 150}), key("LeftShift", Key::LeftShift), key("S", Key::S),
          pad("pad b", [](engine::GamepadState& g, bool on) { g.b = on; })}},
        {{"shoot down", "shoot up"},
         {touch({1130, 320}), key("J", Key::J), key("K", Key::K),
          pad("pad trigger",
              [](engine::GamepadState& g, bool on) { g.rightTrigger = on ? 0.8f : 0.1f; })}},
        {{"pause"},
         {touch({1220, 660}), key("Escape", Key::Escape),
          pad("pad start", [](engine::GamepadState& g, bool on) { g.start = on; })}},
    };
    for (const Control& control : controls) {
        for (const Way& way : control.ways) {
            way.press();
            Frame(2);  // held for a while: still one press
            way.release();
            Frame();
            // Calls are taken after every way, so a missing or doubled call is blamed on the input
            // that caused it.
            EXPECT_EQ(TakeCalls(), control.expected) << way.what;
            // A key or button press must not leave a finger on the widgets or a held pointer
            // behind, or the next way would start from a different state.
            EXPECT_EQ(Widgets().FingerCount(), 0u) << way.what;
            EXPECT_FALSE(runtime.Input().PointerHeld()) << way.what;
        }
    }
}

TEST_F(BindingTest, KeysAndSticksPushTheJoysticksAndReleaseToExactlyZero) {
    engine::Joystick& move = Stick("MoveJoystick");
    engine::Joystick& aim = Stick("AimJoystick");
    HoldKey(Key::A, true);
    EXPECT_EQ(move.Value(), (Vec2{-1, 0}));
    HoldKey(Key::D, true);  // both sides at once cancel out
    EXPECT_EQ(move.Value(), (Vec2{0, 0}));
    // D is still down, so the stick goes to full right without a new key press: the value follows
    // the keys held now, not the last event.
    HoldKey(Key::A, false);
    EXPECT_EQ(move.Value(), (Vec2{1, 0}));
    HoldKey(Key::D, false);
    EXPECT_EQ(move.Value(), (Vec2{0, 0}));

    // Arrows run and aim: right and up aim diagonally ahead.
    HoldKey(Key::Up, true);
    EXPECT_EQ(aim.Value(), (Vec2{0, 1}));
    EXPECT_EQ(move.Value(), (Vec2{0, 0}));
    HoldKey(Key::Right, true);
    // Right moves both sticks, while Up alone left the move stick at zero.
    EXPECT_EQ(move.Value(), (Vec2{1, 0}));
    // Up and Right add to (1, 1), which is scaled to length 1, so each part is 1 / sqrt(2), about
    // 0.7071.
    EXPECT_NEAR(aim.Horizontal(), 0.7071f, 1e-4);
    EXPECT_NEAR(aim.Vertical(), 0.7071f, 1e-4);
    // The drawn knob has to follow the keys too, and returns to exactly zero once they are
    // released.
    EXPECT_NE(Object("AimJoystick").FindChild("Knob")->LocalPosition().x, 0.0f);
    HoldKey(Key::Up, false);
    HoldKey(Key::Right, false);
    EXPECT_EQ(aim.Value(), (Vec2{0, 0}));
    EXPECT_EQ(Object("AimJoystick").FindChild("Knob")->LocalPosition(), (engine::Vec3{}));

    Pad([](engine::GamepadState& g) {
        g.leftStick = {0.5f, 0.3f};
        g.rightStick = {0, -0.9f};
    });
    // Outside the dead zone the stick's values arrive unchanged: (0.5, 0.3) is neither rescaled
    // nor stretched to full length.
    EXPECT_EQ(move.Value(), (Vec2{0.5f, 0.3f}));
    EXPECT_EQ(aim.Value(), (Vec2{0, -0.9f}));
    Pad([](engine::GamepadState& g) {
        // This push is about 0.14 long, since sqrt(0.01 + 0.01) is 0.141.
        g.leftStick = {0.1f, -0.1f};
        g.rightStick = {};
    });
    EXPECT_EQ(move.Value(), (Vec2{0, 0}));  // inside the stick's dead zone
    EXPECT_EQ(aim.Value(), (Vec2{0, 0}));

    // A finger on the stick wins over the keys.
    TouchDown(1, {200, 170});
    HoldKey(Key::A, true);
    // The finger rests where the stick reads zero, so a value of -1 here would mean that the A key
    // had got through.
    EXPECT_EQ(move.Value(), (Vec2{0, 0}));
    TouchUp(1, {200, 170});
    // A has been held all along, so it takes over as soon as the finger lifts, without being
    // pressed again.
    EXPECT_EQ(move.Value(), (Vec2{-1, 0}));
}

TEST_F(BindingTest, FireKeyPressesWhicheverFireButtonIsShown) {
    // Swaps which of the two fire buttons is active. The same J key must then reach the left one's
    // operations, so the target depends on what is shown and is not fixed to one widget.
    Object("ShootButton").SetActive(false);
    Object("Controls").FindChild("ShootButtonLeft")->SetActive(true);
    HoldKey(Key::J, true);
    HoldKey(Key::J, false);
    EXPECT_EQ(TakeCalls(), (Calls{"left shoot down", "left shoot up"}));
}

TEST_F(BindingTest, WithDebugKeysOnTheTestKeysAreLeftToTheGame) {
    runtime.SetDebugKeys(true);
    // These keys jump and slide in the tests above; with debug keys on they must cause no calls at
    // all.
    for (Key k : {Key::Space, Key::W, Key::LeftShift, Key::S}) {
        HoldKey(k, true);
        HoldKey(k, false);
    }
    EXPECT_EQ(TakeCalls(), Calls{});
    HoldKey(Key::J, true);  // not a test key: still the fire button
    HoldKey(Key::J, false);
    EXPECT_EQ(TakeCalls(), (Calls{"shoot down", "shoot up"}));
    runtime.SetDebugKeys(false);
    HoldKey(Key::Space, true);
    // Switching the mode off gives the keys back at once. Space is still held here, so there is a
    // down call but no up or click yet.
    EXPECT_EQ(TakeCalls(), Calls{"jump down"});
}

TEST_F(BindingTest, AKeyPressedAndLetGoWithinOneFrameIsAFullPress) {
    // Both changes arrive before the frame is processed, so the key is already up when its state
    // is read. The press is kept only if the change itself is noticed, not just the final state.
    FrameWith([](engine::InputState& in) {
        in.SetKey(Key::W, true);
        in.SetKey(Key::W, false);
    });
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up", "jump click"}));
    EXPECT_FALSE(runtime.Input().PointerHeld());
}

// Builds its own runtime instead of using the fixture, which installs the game's controls itself.
// Here the assets folder is the only hint the runtime gets about where a table might be.
TEST(BindingDefaults, TheGameTableIsReadFromTheAssetsWithoutBeingAskedFor) {
    RegisterComponents();
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    engine::Runtime runtime(options);
    TestInput input;
    runtime.AddFrameHook(&input);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    auto* log = scene.CreateObject("Log")->AddComponent<CallLog>();
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* jump = scene.CreateObject("JumpButton", canvas);
    jump->AddComponent<engine::UiRect>();
    // The call hangs on onPress, so it fires when the key goes down and the test needs no release.
    jump->AddComponent<engine::Button>()->onPress =
        engine::OperationCall::To(*log, "TakeString", std::string("jump"));
    // Queued before the frame runs, as the hook hands it to the input during that frame.
    input.next.push_back([](engine::InputState& in) { in.SetKey(Key::W, true); });
    runtime.Frame(kFrame);
    EXPECT_EQ(log->calls, Calls{"jump"});
}

TEST(BindingTable, MalformedTablesAreRefusedWithTheBindingAndTheReason) {
    struct Case {
        const char* json;
        // A fragment that must occur somewhere in the error; the file name at the start is checked
        // separately.
        const char* message;
    };
    // Every text is valid JSON, so each refusal comes from the table's own rules. Bindings are
    // numbered from 0: the unknown key 'Nope' sits in the second entry and is reported as binding
    // 1. The cases also cover wrong pairings, such as a stick bound to a press or a button bound
    // to a joystick, and numbers out of range, such as -2 where -1..1 is allowed.
    const Case cases[] = {
        {R"([])", "controls.json: expected {\"bindings\": [...]}"},
        {R"({"bindings": {}})", "'bindings' takes a list"},
        {R"({"bindings": [{"key": "W", "press": "JumpButton"}, {"key": "Nope", "press": "X"}]})",
         "binding 1: unknown key 'Nope'"},
        {R"({"bindings": [{"press": "JumpButton"}]})", "binding 0: needs exactly one of 'key'"},
        {R"({"bindings": [{"key": "W", "gamepad": "a", "press": "J"}]})", "exactly one of 'key'"},
        {R"({"bindings": [{"key": "W"}]})", "needs exactly one of 'press', 'tap'"},
        {R"({"bindings": [{"key": "W", "press": "J", "tap": "K"}]})", "exactly one of 'press'"},
        {R"({"bindings": [{"key": "W", "press": 3}]})", "expected a widget name or a list"},
        {R"({"bindings": [{"key": "W", "press": [""]}]})", "a widget name is empty"},
        {R"({"bindings": [{"key": "A", "joystick": "MoveJoystick"}]})", "needs 'value'"},
        {R"({"bindings": [{"key": "A", "joystick": "M", "value": [-2, 0]}]})", "each in -1..1"},
        {R"({"bindings": [{"key": "A", "press": "J", "value": [1, 0]}]})", "'value' belongs to"},
        {R"({"bindings": [{"gamepad": "x", "press": "J"}]})", "'gamepad' takes a, b, start"},
        {R"({"bindings": [{"gamepad": "leftStick", "press": "J"}]})", "a stick can only drive"},
        {R"({"bindings": [{"gamepad": "a", "joystick": "M"}]})", "cannot drive a joystick"},
        {R"({"bindings": [{"key": "W", "press": "J", "hold": 1}]})", "unknown field 'hold'"},
        {R"({"debugKeys": ["Space", "Bogus"]})", "'debugKeys': unknown key \"Bogus\""},
        {R"({"stickDeadZone": 2})", "'stickDeadZone' takes a number in 0..1"},
        {R"({"speed": 2})", "unknown field 'speed'"},
    };
    for (const Case& c : cases) {
        try {
            engine::ControlBindings::Parse(nlohmann::json::parse(c.json), "controls.json");
            // Records the failure without leaving the loop, so the remaining tables are still
            // tried.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::LoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // The message must begin with the file name that was passed to Parse, so the reader
            // knows which table to open.
            EXPECT_EQ(what.rfind("controls.json: ", 0), 0u) << what;
            // Errors have to stay on one line.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace engine::testing
