// The keyboard and gamepad focus over the panels: which panel has it, moving it with the
// arrows and the d-pad, pressing with Enter, Space and A, cancelling with Escape and B, and
// keeping those inputs from the play controls while a panel has the focus.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Key;
using engine::Vec2;
using Calls = std::vector<std::string>;

// A level's interface in small: a jump button and a pause button in play, and a pause menu
// with a column of three buttons and a two-button row below them (Resume is its cancel).
class PanelFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterComponents();
        runtime.AddFrameHook(&input);
        scene = &runtime.CreateEmptyScene("Level01");
        log = scene->CreateObject("Log")->AddComponent<CallLog>();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        AddButton("JumpButton", canvas, {1100, 150});
        AddButton("PauseButton", canvas, {1200, 650});
        pause = scene->CreateObject("PauseMenu", canvas);
        auto* rect = pause->AddComponent<engine::UiRect>();
        rect->anchor = {0, 0};
        rect->anchorMax = {1, 1};
        rect->size = {0, 0};
        panel = pause->AddComponent<engine::Panel>();
        resume = AddButton("Resume", pause, {640, 500});
        AddButton("Restart", pause, {640, 400});
        AddButton("Menu", pause, {640, 300});
        AddButton("Left", pause, {500, 150});
        AddButton("Right", pause, {780, 150});
        panel->cancelButton = resume;
        pause->SetActive(false);
        // Space and A jump, Escape and Start pause, as in the game's table.
        auto table = std::make_shared<engine::ControlBindings>(
            engine::ControlBindings::Parse({{"bindings",
                                             {{{"key", "Space"}, {"press", "JumpButton"}},
                                              {{"gamepad", "a"}, {"press", "JumpButton"}},
                                              {{"key", "Escape"}, {"tap", "PauseButton"}}}}},
                                           "focus test"));
        scene->System<engine::WidgetSystem>().SetBindings(table);
        Frame();
    }
    engine::SceneObject* AddButton(const char* name, engine::SceneObject* parent, Vec2 at) {
        engine::SceneObject* o = scene->CreateObject(name, parent);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->anchor = {0, 0};
        rect->size = {120, 60};
        o->SetLocalPosition({at.x, at.y, 0});
        auto* button = o->AddComponent<engine::Button>();
        button->onClick = engine::OperationCall::To(*log, "TakeString", std::string(name));
        button->onPress = engine::OperationCall::To(*log, "TakeString", std::string("down"));
        return o;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    void Tap(Key key) {
        input.next.push_back([key](engine::InputState& in) { in.SetKey(key, true); });
        Frame();
        input.next.push_back([key](engine::InputState& in) { in.SetKey(key, false); });
        Frame();
    }
    void Pad(bool engine::GamepadState::*button) {
        input.next.push_back([button](engine::InputState& in) {
            in.Gamepad().connected = true;
            in.Gamepad().*button = true;
        });
        Frame();
        input.next.push_back([button](engine::InputState& in) { in.Gamepad().*button = false; });
        Frame();
    }
    std::string Focused() {
        const engine::Button* b = scene->System<engine::WidgetSystem>().Focus().Focused();
        return b ? b->Object().Name() : "none";
    }
    Calls Clicks() {
        Calls out;
        for (const std::string& c : log->calls) {
            if (c != "down") out.push_back(c);
        }
        log->calls.clear();
        return out;
    }

    engine::Runtime runtime{UiFixtureOptions()};
    TestInput input;
    engine::Scene* scene = nullptr;
    CallLog* log = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* pause = nullptr;
    engine::Panel* panel = nullptr;
    engine::SceneObject* resume = nullptr;
};

TEST_F(PanelFocusTest, WithoutAPanelTheKeysPlay) {
    EXPECT_EQ(Focused(), "none");
    Tap(Key::Space);
    Tap(Key::Escape);
    EXPECT_EQ(Clicks(), (Calls{"JumpButton", "PauseButton"}));
}

TEST_F(PanelFocusTest, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    pause->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Resume");  // the first button in hierarchy order
    EXPECT_FALSE(resume->GetComponent<engine::Button>()->HasFocus()) << "not drawn until used";
    Tap(Key::Down);  // the first arrow shows the focus where it is
    EXPECT_TRUE(resume->GetComponent<engine::Button>()->HasFocus());
    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {{Key::Down, "Restart"}, {Key::Down, "Menu"},   {Key::Down, "Left"},
                          {Key::Down, "Left"},    {Key::Right, "Right"}, {Key::Up, "Menu"},
                          {Key::Up, "Restart"},   {Key::Left, "Restart"}};  // Left is below
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Focused(), s.focused);
    }
    EXPECT_TRUE(Clicks().empty()) << "moving presses nothing";
    // A touch hides the focus frame; the focus stays where it was.
    input.next.push_back([](engine::InputState& in) {
        in.Touches().push_back({1, {10, 10}, engine::TouchPhase::Began});
    });
    Frame();
    EXPECT_FALSE(scene->FindByName("Restart")->GetComponent<engine::Button>()->HasFocus());
    EXPECT_EQ(Focused(), "Restart");
}

TEST_F(PanelFocusTest, EnterSpaceAndAPressTheFocusedButtonAndNotThePlayControls) {
    pause->SetActive(true);
    Frame();
    Tap(Key::Enter);
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Space);
    Pad(&engine::GamepadState::dpadDown);
    Pad(&engine::GamepadState::dpadDown);
    Pad(&engine::GamepadState::a);
    Pad(&engine::GamepadState::dpadUp);
    Pad(&engine::GamepadState::a);
    EXPECT_EQ(Clicks(), (Calls{"Resume", "Restart", "Left", "Menu"}));
}

TEST_F(PanelFocusTest, EscapeAndBPressTheCancelButtonOnce) {
    // The resume button hides the pause menu, as the game's does.
    resume->GetComponent<engine::Button>()->onClick = engine::OperationCall::To(*panel, "Hide");
    pause->SetActive(true);
    Frame();
    Tap(Key::Escape);
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_TRUE(Clicks().empty()) << "Escape did not also tap the pause button";
    pause->SetActive(true);
    Frame();
    Pad(&engine::GamepadState::b);
    EXPECT_FALSE(pause->ActiveSelf());
    // Without a cancel button Escape does what the table says.
    panel->cancelButton.Reset();
    pause->SetActive(true);
    Frame();
    Tap(Key::Escape);
    EXPECT_EQ(Clicks(), (Calls{"PauseButton"}));
}

TEST_F(PanelFocusTest, TheTopmostPanelWithButtonsHasTheFocusAndFirstFocusIsWhereItStarts) {
    pause->SetActive(true);
    engine::SceneObject* confirm = scene->CreateObject("Confirm", pause);
    auto* inner = confirm->AddComponent<engine::Panel>();
    engine::SceneObject* no = AddButton("No", confirm, {700, 360});
    AddButton("Yes", confirm, {560, 360});
    inner->firstFocus = no;
    Frame();
    EXPECT_EQ(scene->System<engine::WidgetSystem>().Focus().Scope(), inner);
    EXPECT_EQ(Focused(), "No");
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "Yes");
    Tap(Key::Up);  // nothing of the scope lies that way; the pause menu's buttons are out
    EXPECT_EQ(Focused(), "Yes");
    confirm->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Resume");
}

}  // namespace
}  // namespace engine::testing
