// Fingers on the on-screen controls: joystick values, press/release pairs, several fingers at
// once, the wiring of button operations, hit order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;
using Calls = std::vector<std::string>;

// The tests touch by position, not by name, so these spots must stay in step with the layout of
// the Controls scene. They are canvas pixels with y pointing up, which is why an offset of +50 in
// y reads as a positive vertical value.
constexpr Vec2 kMoveCentre{200, 170};  // handle range 100, dead zone 0.2
constexpr Vec2 kJump{1130, 150};
constexpr Vec2 kSlide{980, 150};

class JoystickTest : public ControlsTest {};

// One finger stays down through the whole table, and each row moves it to the centre plus its
// offset, so rows do not add up. Past the dead zone the value is the offset over the range,
// without rescaling: 50 px gives 50 / 100 = 0.5, not (50 - 20) / 80. The dead zone goes by length,
// so (-10, 12), about 15.6 px long, is still zero.
TEST_F(JoystickTest, ValueFollowsTheFingerWithinDeadZoneAndRangeAndIsExactlyZeroOnRelease) {
    struct Case {
        Vec2 offset;  // of the finger from the centre, canvas pixels
        Vec2 value;
    };
    // The last row is 500 px from the centre. Clamping each axis on its own would give (1, 1),
    // while clamping the length to 1 gives (300, 400) / 500 = (0.6, 0.8).
    const Case cases[] = {
        {{0, 0}, {0, 0}},           {{15, 0}, {0, 0}},  // inside the dead zone (20 px)
        {{-10, 12}, {0, 0}},        {{50, 0}, {0.5f, 0}},
        {{0, -80}, {0, -0.8f}},     {{-250, 0}, {-1, 0}},  // beyond the range: clamped
        {{300, 400}, {0.6f, 0.8f}},                        // clamped along its direction
    };
    engine::Joystick& stick = Stick("MoveJoystick");
    engine::SceneObject& knob = Object("Knob");
    TouchDown(1, kMoveCentre);
    for (const Case& c : cases) {
        TouchMove(1, kMoveCentre + c.offset);
        EXPECT_NEAR(stick.Horizontal(), c.value.x, 1e-5) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick.Vertical(), c.value.y, 1e-5) << c.offset.x << "," << c.offset.y;
        // The small allowance is for float rounding when a clamped direction such as (0.6, 0.8) is
        // measured again.
        EXPECT_LE(stick.Value().Length(), 1.0f + 1e-6f);
        // The knob shows the value.
        EXPECT_NEAR(knob.LocalPosition().x, c.value.x * 100, 1e-3);
        EXPECT_NEAR(knob.LocalPosition().y, c.value.y * 100, 1e-3);
    }
    TouchMove(1, kMoveCentre + Vec2{73, -41});
    // The zero checks after the release prove something only if the stick was deflected just
    // before. This offset is about 84 px long, past the dead zone and within the range.
    ASSERT_NE(stick.Horizontal(), 0.0f);
    TouchUp(1, kMoveCentre + Vec2{73, -41});
    // Exact comparison is meant here, unlike the tolerances above: a released stick must leave no
    // rounding remainder that would read as a slight push.
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(stick.Vertical(), 0.0f);
    EXPECT_EQ(knob.LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(stick.IsHeld());
}

TEST_F(JoystickTest, HidingAHeldStickZeroesItAndAFingerDownElsewhereNeverTakesIt) {
    engine::Joystick& stick = Stick("MoveJoystick");
    // A finger that went down on nothing slides over the stick: it takes nothing.
    TouchDown(1, {640, 40});
    // A finger is matched to a widget when it goes down, not when it moves. Otherwise this
    // position, 60 px off the centre, would read 0.6.
    TouchMove(1, kMoveCentre + Vec2{60, 0});
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    TouchUp(1, kMoveCentre + Vec2{60, 0});

    TouchDown(2, kMoveCentre + Vec2{-60, 0});
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.6f);
    Object("MoveJoystick").SetActive(false);
    // No frame runs between hiding and this check, so the value has to drop with the deactivation
    // itself and not at the next input update.
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    // Finger 2 stays down while the stick is hidden and shown again. Its place would read -0.9 if
    // the stick took it back.
    TouchMove(2, kMoveCentre + Vec2{-90, 0});
    Object("Controls").FindChild("MoveJoystick")->SetActive(true);
    Frame();
    // Shown again: the finger it lost does not come back to it.
    EXPECT_EQ(stick.Horizontal(), 0.0f);
}

// The finger lands at (280, 80), 80 right of and 90 below the resting centre. A fixed stick would
// read a full deflection there; a floating one moves its centre under the finger first and so
// starts at zero.
TEST_F(JoystickTest, FloatingStickRecentresWhereTheFingerWentDown) {
    engine::Joystick& stick = Stick("MoveJoystick");
    stick.floating = true;
    engine::SceneObject& base = Object("MoveJoystick");
    const engine::Vec3 rest = base.LocalPosition();
    Vec2 down = kMoveCentre + Vec2{80, -90};  // inside the stick's rect, off its centre
    TouchDown(1, down);
    EXPECT_EQ(stick.Value(), (Vec2{0, 0}));
    EXPECT_EQ(engine::CanvasRectOf(base).Center(), down);
    // Measured from the new centre, this is 50 px straight up, hence 0.5 and exactly 0 across.
    // From the resting centre the same point would be (80, -40).
    TouchMove(1, down + Vec2{0, 50});
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    TouchUp(1, down + Vec2{0, 50});
    EXPECT_EQ(stick.Value(), (Vec2{0, 0}));
    EXPECT_EQ(base.LocalPosition(), rest);
}

// The stick's area: the lower left of the screen, beside the stick's own rect (50..350 x
// 20..320): 0..576 x 0..540.
class FloatingStickTest : public ControlsTest {
  protected:
    // The base SetUp has to run first, because it loads the scene that the area is added to.
    void SetUp() override {
        ControlsTest::SetUp();
        engine::SceneObject* area = scene->CreateObject("StickArea", &Object("Controls"));
        auto* rect = area->AddComponent<engine::UiRect>();
        rect->anchor = {0, 0};
        // With a size of zero the rect is just the span between its anchors: 0.45 * 1280 = 576
        // wide and 0.75 * 720 = 540 high. It therefore follows the canvas size instead of being a
        // fixed number of pixels.
        rect->anchorMax = {0.45f, 0.75f};
        rect->size = {0, 0};
        Stick("MoveJoystick").floatingArea = area;
        Frame();
    }
};

TEST_F(FloatingStickTest, AThumbAnywhereInTheAreaTakesAFloatingStickOnly) {
    struct Case {
        const char* what;
        bool floating;
        Vec2 down;
        bool held;
    };
    // The area counts only for a floating stick, and a button inside it still gets its own touch:
    // (440, 360) lies within 576 x 540 but belongs to a button. The fixed rows repeat two kinds of
    // spot to show that the area changes nothing for a fixed stick.
    const Case cases[] = {
        {"floating, in the area off the stick", true, {450, 480}, true},
        {"floating, on the stick itself", true, kMoveCentre + Vec2{40, 40}, true},
        {"floating, beyond the area", true, {640, 650}, false},
        {"floating, on a button inside the area", true, {440, 360}, false},
        {"fixed, in the area off the stick", false, {450, 480}, false},
        {"fixed, on the stick", false, kMoveCentre, true},
    };
    engine::Joystick& stick = Stick("MoveJoystick");
    engine::SceneObject& base = Object("MoveJoystick");
    const engine::Vec3 rest = base.LocalPosition();
    // The rows share one stick, so each must leave it released and at rest for the next. The
    // checks after the lift guard that as well as the behaviour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stick.floating = c.floating;
        TouchDown(1, c.down);
        EXPECT_EQ(stick.IsHeld(), c.held);
        // Only a floating stick moves to the touch; a fixed one that is held keeps its place,
        // which the rest check below covers.
        if (c.held && c.floating) {
            EXPECT_EQ(engine::CanvasRectOf(base).Center(), c.down) << "it appears under the thumb";
            TouchMove(1, c.down + Vec2{-50, 0});
            EXPECT_FLOAT_EQ(stick.Horizontal(), -0.5f);
        }
        TouchUp(1, c.down);
        EXPECT_FALSE(stick.IsHeld());
        EXPECT_EQ(base.LocalPosition(), rest) << "back at its place once the thumb lifts";
    }
}

// The centre is dragged along so that the thumb is never more than the range away. Going from x
// 400 to 650 pulls the centre to 550, and a thumb back at 500 is then 50 px left of it: -0.5.
// Without the drag it would still be 100 px right of the landing point and read 1.
TEST_F(FloatingStickTest, AFloatingStickFollowsAThumbThatSlidesPastItsRange) {
    engine::Joystick& stick = Stick("MoveJoystick");
    engine::SceneObject& base = Object("MoveJoystick");
    stick.floating = true;
    const Vec2 down{400, 300};
    TouchDown(1, down);
    TouchMove(1, down + Vec2{250, 0});  // 150 past the range of 100
    EXPECT_FLOAT_EQ(stick.Horizontal(), 1.0f);
    EXPECT_EQ(engine::CanvasRectOf(base).Center(), (down + Vec2{150, 0}));
    // Turning back answers from where it was dragged, not from where the thumb landed.
    TouchMove(1, down + Vec2{100, 0});
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.5f);
    // A fixed stick stays where it is and reads the way from its own centre.
    TouchUp(1, down + Vec2{100, 0});
    // The mode is switched only after the finger has lifted and the stick has gone back to its
    // place, so the fixed half starts from the resting centre.
    stick.floating = false;
    TouchDown(1, kMoveCentre);
    TouchMove(1, kMoveCentre + Vec2{250, 0});
    TouchMove(1, kMoveCentre + Vec2{100, 0});
    EXPECT_FLOAT_EQ(stick.Horizontal(), 1.0f);
    EXPECT_EQ(engine::CanvasRectOf(base).Center(), kMoveCentre);
    TouchUp(1, kMoveCentre);
}

class ButtonTest : public ControlsTest {};

// Press and release come as a pair wherever the finger ends up; the click is added only if it
// lifts over the button. TakeCalls empties the log, so the second half is judged on its own calls.
TEST_F(ButtonTest, AFingerThatSlidesOffStillReleasesButDoesNotClick) {
    TouchDown(1, kJump);
    EXPECT_TRUE(Object("JumpButton").GetComponent<engine::Button>()->IsPressed());
    TouchMove(1, {640, 40});
    TouchUp(1, {640, 40});
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up"}));
    EXPECT_FALSE(Object("JumpButton").GetComponent<engine::Button>()->IsPressed());

    // Sliding off and back on before lifting is a click.
    TouchDown(1, kJump);
    TouchMove(1, {640, 40});
    TouchMove(1, kJump + Vec2{50, -50});
    TouchUp(1, kJump + Vec2{50, -50});
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up", "jump click"}));
}

// Hiding the button supplies the missing release, without a click. The finger is still down when
// the button returns, so its later move and lift must not produce a second release or a click.
TEST_F(ButtonTest, ButtonHiddenWhileHeldIsReleasedOnceAndItsFingerTakesNothingMore) {
    TouchDown(1, kJump);
    Object("JumpButton").SetActive(false);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up"}));
    Object("Controls").FindChild("JumpButton")->SetActive(true);
    TouchMove(1, kJump);
    TouchUp(1, kJump);
    EXPECT_EQ(TakeCalls(), Calls{});
}

// Each row is a button wired in the scene to one operation of the CallLog, and the logged text
// shows which argument arrived. TakeFloat strips trailing zeros, so 2.5 is logged as "float 2.5"
// and not "float 2.500000".
TEST_F(ButtonTest, ButtonsCallTheirWiredOperationWithEachArgumentKind) {
    struct Case {
        Vec2 at;
        const char* call;
    };
    const Case cases[] = {{{240, 360}, "ping"},
                          {{440, 360}, "int 3"},
                          {{640, 360}, "float 2.5"},
                          {{840, 360}, "shop"},
                          {{1040, 360}, "object Menu"}};
    for (const Case& c : cases) {
        TouchDown(1, c.at);
        EXPECT_EQ(TakeCalls(), Calls{}) << c.call << ": no click before the finger lifts";
        TouchUp(1, c.at);
        EXPECT_EQ(TakeCalls(), Calls{c.call});
    }
    // The mouse clicks the same way.
    FrameWith([](engine::InputState& in) { in.SetPointer(true, {440, 360}); });
    FrameWith([](engine::InputState& in) { in.SetPointer(false, {440, 360}); });
    EXPECT_EQ(TakeCalls(), Calls{"int 3"});
}

class WidgetTest : public ControlsTest {};

// Each finger drives only the widget it went down on: lifting finger 2 from the jump button leaves
// the stick at -0.7. The single slide pair in the final list comes from finger 3; had the mouse
// counted as a finger too, there would be a second "slide down".
TEST_F(WidgetTest, TwoFingersHoldTwoWidgetsAtOnce) {
    engine::Joystick& stick = Stick("MoveJoystick");
    TouchDown(1, kMoveCentre);
    TouchMove(1, kMoveCentre + Vec2{70, 0});
    TouchDown(2, kJump);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.7f);
    // A third finger: the mouse on the slide button while the touches are down is their echo.
    FrameWith([](engine::InputState& in) { in.SetPointer(true, kSlide); });
    TouchMove(1, kMoveCentre + Vec2{-70, 0});
    TouchUp(2, kJump);
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.7f);
    TouchDown(3, kSlide);
    TouchUp(3, kSlide);
    TouchUp(1, kMoveCentre);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up", "jump click", "slide down", "slide up"}));
    EXPECT_EQ(Widgets().FingerCount(), 0u);
}

// The button goes up with its last finger, not its first. Lifting finger 1 logs nothing, and the
// release and click both wait for finger 2.
TEST_F(WidgetTest, TwoFingersOnOneButtonMakeOnePressAndOneRelease) {
    TouchDown(1, kJump);
    TouchDown(2, kJump + Vec2{30, 30});
    TouchUp(1, kJump);
    EXPECT_EQ(TakeCalls(), Calls{"jump down"});
    TouchUp(2, kJump);
    EXPECT_EQ(TakeCalls(), (Calls{"jump up", "jump click"}));
}

TEST_F(WidgetTest, TheTopmostInteractableWidgetIsHitAndShownPanelsBlockWhatLiesBelow) {
    // Three buttons on one spot over the ping button: later siblings lie on top.
    engine::SceneObject* menu = &Object("Menu");
    // With its parent's centre at (640, 360), an offset of -400 puts each button on (240, 360),
    // right over the ping button. The operation is looked up by the name that CallLog::Describe
    // registers, so the two must match.
    auto addButton = [&](const char* name, const char* says) {
        engine::SceneObject* o = scene->CreateObject(name, menu);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->size = {100, 100};
        o->SetLocalPosition({-400, 0, 0});
        auto* b = o->AddComponent<engine::Button>();
        b->onClick = engine::OperationCall::To(*log, "TakeString", std::string(says));
        return b;
    };
    addButton("Lower", "lower");
    engine::Button* upper = addButton("Upper", "upper");
    // A tap takes two frames, down and up, and returns only its own calls because TakeCalls
    // empties the log.
    auto tap = [&] {
        TouchDown(1, {240, 360});
        TouchUp(1, {240, 360});
        return TakeCalls();
    };
    EXPECT_EQ(tap(), Calls{"upper"});
    upper->interactable = false;  // not hit: the touch goes through
    EXPECT_EQ(tap(), Calls{"lower"});
    upper->Object().SetActive(false);
    EXPECT_EQ(tap(), Calls{"lower"});

    // A shown panel over everything keeps the touch from what lies below it ...
    engine::SceneObject* cover = scene->CreateObject("Cover", &Object("Canvas"));
    auto* coverRect = cover->AddComponent<engine::UiRect>();
    // Centred on the canvas, this covers 140..1140 x 160..560. The tap spot is inside, while
    // kJump, at y 150, is just below the lower edge.
    coverRect->size = {1000, 400};
    auto* panel = cover->AddComponent<engine::Panel>();
    EXPECT_EQ(tap(), Calls{});
    TouchDown(1, kJump);  // ... but not outside its rect
    TouchUp(1, kJump);
    EXPECT_EQ(TakeCalls(), (Calls{"jump down", "jump up", "jump click"}));
    // Its own buttons are on top of it.
    engine::SceneObject* ok = scene->CreateObject("Ok", cover);
    ok->AddComponent<engine::UiRect>()->size = {100, 100};
    ok->SetLocalPosition({-400, 0, 0});
    ok->AddComponent<engine::Button>()->onClick = engine::OperationCall::To(*log, "Ping");
    EXPECT_EQ(tap(), Calls{"ping"});
    panel->Hide();
    // Hiding the panel takes its Ok button away with it. The answer is "lower" and not "upper"
    // because the upper button is still inactive from earlier.
    EXPECT_EQ(tap(), Calls{"lower"});
    panel->Show();
    EXPECT_TRUE(panel->IsShown());
}

// The hit order is kept from frame to frame: each change of the trees below must show in the
// next tap, on a spot where several buttons lie over the ping button.
TEST_F(WidgetTest, TheHitOrderFollowsEveryChangeOfTheTrees) {
    engine::SceneObject* menu = &Object("Menu");
    auto addButton = [&](const char* name, engine::SceneObject* parent, const char* says) {
        engine::SceneObject* o = scene->CreateObject(name, parent);
        o->AddComponent<engine::UiRect>()->size = {100, 100};
        o->SetLocalPosition({-400, 0, 0});
        o->AddComponent<engine::Button>()->onClick =
            engine::OperationCall::To(*log, "TakeString", std::string(says));
        return o;
    };
    engine::SceneObject* lower = addButton("Lower", menu, "lower");
    engine::SceneObject* upper = addButton("Upper", menu, "upper");
    engine::SceneObject* shelf = scene->CreateObject("Shelf", menu);  // no widgets of its own
    engine::SceneObject* overlay = scene->CreateObject("Overlay");
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    // The second canvas stays hidden until its own step, so the steps before it test only changes
    // inside the first canvas.
    overlay->SetActive(false);
    addButton("OverlayButton", overlay, "overlay");

    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* hit;
    };
    // Moving the lower button into the shelf puts it on top because the shelf is a later sibling
    // than the upper button. Destroying the shelf takes that button with it, so no later step may
    // use it. In the last step the upper button joins the overlay canvas after the button already
    // there and so lies above it.
    const Step steps[] = {
        {"as made: the later sibling is on top", [] {}, "upper"},
        {"the upper one hidden", [&] { upper->SetActive(false); }, "lower"},
        {"shown again: on top again", [&] { upper->SetActive(true); }, "upper"},
        {"the lower one moved after it", [&] { lower->SetParent(shelf, false); }, "lower"},
        {"the object holding it hidden", [&] { shelf->SetActive(false); }, "upper"},
        {"and shown", [&] { shelf->SetActive(true); }, "lower"},
        {"its button disabled", [&] { lower->GetComponent<engine::Button>()->SetEnabled(false); },
         "upper"},
        {"and enabled", [&] { lower->GetComponent<engine::Button>()->SetEnabled(true); }, "lower"},
        {"another canvas shown above",
         [&] {
             overlayCanvas->sortOrder = 5;
             overlay->SetActive(true);
         },
         "overlay"},
        {"that canvas sorted below", [&] { overlayCanvas->sortOrder = -5; }, "lower"},
        {"the holder destroyed", [&] { scene->Destroy(shelf); }, "upper"},
        {"the upper one moved to the top canvas",
         [&] {
             overlayCanvas->sortOrder = 5;
             upper->SetParent(overlay, false);
         },
         "upper"},
    };
    for (const Step& step : steps) {
        step.apply();
        Frame();  // a destroy takes effect at the end of a frame
        TouchDown(1, {240, 360});
        TouchUp(1, {240, 360});
        const Calls calls = TakeCalls();
        // The whole list is compared, so a tap that reached two overlapping buttons would fail as
        // well.
        EXPECT_EQ(calls, Calls{step.hit}) << step.change;
    }
}

// What the primary pointer reads during the physics ticks.
class PointerProbe : public engine::Component {
  public:
    // One entry for each physics tick, so the count need not equal the number of frames run.
    std::vector<bool> held;
    void PhysicsTick() override { held.push_back(GetRuntime().Input().PointerHeld()); }
};

TEST_F(WidgetTest, ScriptedPressCountsAsAFingerHeldOnTheButton) {
    auto* probe = scene->CreateObject("Probe")->AddComponent<PointerProbe>();
    // A scripted press holds until it is released by name: three frames log a single "shoot down".
    Widgets().PressWidget("ShootButton");
    Frame(3);
    EXPECT_EQ(TakeCalls(), Calls{"shoot down"});
    // all_of and none_of are both true for an empty list, so without this check the test would
    // pass even if no physics tick had run.
    ASSERT_FALSE(probe->held.empty());
    EXPECT_TRUE(std::all_of(probe->held.begin(), probe->held.end(), [](bool h) { return h; }));
    Widgets().ReleaseWidget("ShootButton");
    // Cleared before the next frame, so the samples cover only the time after the release. The
    // pointer must then be up from the first tick on, not one frame late.
    probe->held.clear();
    Frame(3);
    EXPECT_EQ(TakeCalls(), (Calls{"shoot up"}));
    ASSERT_FALSE(probe->held.empty());
    EXPECT_TRUE(std::none_of(probe->held.begin(), probe->held.end(), [](bool h) { return h; }));

    // Hidden while held by a script: released, and the pointer is let go of too.
    Widgets().PressWidget("ShootButton");
    Frame();
    Object("ShootButton").SetActive(false);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"shoot down", "shoot up"}));
    EXPECT_FALSE(runtime.Input().PointerHeld());
}

TEST_F(WidgetTest, ScriptedNamesThatMatchNoActiveButtonAreLoggedAndSkipped) {
    // The capture has to exist before the scripted calls so that it sees their messages.
    engine::LogCapture capture;
    Widgets().TapWidget("Nope");
    Widgets().PressWidget("ShootButtonLeft");  // exists, but hidden
    Widgets().ReleaseWidget("MoveJoystick");   // not a button
    // A valid tap after three bad names shows that those are skipped without holding up the rest.
    // One frame is enough for a whole scripted tap, press and release.
    Widgets().TapWidget("PauseButton");
    Frame();
    EXPECT_EQ(capture.Count("Script: no active button 'Nope'"), 1);
    EXPECT_EQ(capture.Count("Script: no active button 'ShootButtonLeft'"), 1);
    EXPECT_EQ(capture.Count("Script: no active button 'MoveJoystick'"), 1);
    EXPECT_EQ(TakeCalls(), Calls{"pause"});
    EXPECT_FALSE(runtime.Input().PointerHeld());
}

// Where names repeat, the end of a button's object path tells them apart, at name boundaries.
TEST_F(WidgetTest, ScriptedPathEndsTellButtonsOfOneNameApart) {
    engine::SceneObject* canvas = Object("PauseButton").Parent();
    for (const char* side : {"Left", "Right"}) {
        // Both buttons are called Twin, and only the holder above differs. Each logs its holder's
        // name, which shows which one was tapped.
        engine::SceneObject* twin = scene->CreateObject("Twin", scene->CreateObject(side, canvas));
        twin->AddComponent<engine::UiRect>();
        twin->AddComponent<engine::Button>()->onClick =
            engine::OperationCall::To(*log, "TakeString", std::string(side));
    }
    Frame();
    engine::LogCapture capture;
    Widgets().TapWidget("Right/Twin");
    Widgets().TapWidget("Left/Twin");
    // As plain text this is the end of "Right/Twin", but it starts in the middle of a name and so
    // must not match.
    Widgets().TapWidget("ight/Twin");
    Widgets().TapWidget("Up/Twin");
    Frame();
    // Both taps are served within one frame, in the order they were asked for and not the order
    // the buttons were made, which was Left first.
    EXPECT_EQ(TakeCalls(), (Calls{"Right", "Left"}));
    EXPECT_EQ(capture.Count("Script: no active button 'ight/Twin'"), 1);
    EXPECT_EQ(capture.Count("Script: no active button 'Up/Twin'"), 1);
}

}  // namespace
}  // namespace engine::testing
