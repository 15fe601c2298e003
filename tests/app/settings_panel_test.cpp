// The settings panel of the real menu and of Level01's pause menu, pressed through its
// buttons: each change reaches the settings store and takes effect at once (the mixer, the
// control layout, the language of every text) and at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget_system.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"
#include "ui/control_layout.hpp"
#include "ui/language_manager.hpp"

namespace game::testing {
namespace {

using engine::AudioBus;

// Plays the settings panel by tapping widgets by name and stepping frames, then compares what the
// settings store, the mixer, the widget rectangles and the texts hold afterwards. Start comes
// first in each test, because the other helpers look widgets up in the scene it loaded. All
// helpers work on one GameFixture, so what a test stores outlives a second Start within that test,
// which is how a next start is played.
class SettingsPanelTest : public ::testing::Test {
  protected:
    // The language is written before the scene loads, so the scene comes up in it. Only the two
    // language keys are set here besides what SkipTutorial does.
    engine::Scene& Start(const std::string& scene, int language = 1) {
        fx.runtime.SetDebugKeys(false);
        fx.runtime.Settings().SetInt("LanguageSelected", 1);
        fx.runtime.Settings().SetInt("Language", language);
        fx.SkipTutorial();
        engine::Scene& s = fx.runtime.LoadScene(scene);
        fx.Step(2);
        return s;
    }
    // Each press gets a frame of its own, so a count of 3 is three separate presses, each handled
    // before the next.
    void Tap(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            fx.Scene().System<engine::WidgetSystem>().TapWidget(button);
            fx.Step(1);
        }
    }
    // Needs a level scene, since it goes through the pause button. The ASSERT leaves only this
    // helper; the calling test runs on after a failure.
    void OpenFromPause() {
        Tap("PauseButton");
        Tap("SettingsButton");
        ASSERT_NE(fx.Scene().FindByName("SettingsPanel"), nullptr);
    }
    // The name must exist in the current scene, as the result is dereferenced unchecked. The
    // rectangle comes back by value, so a test can keep it and compare it after the layout has
    // changed.
    engine::CanvasRect RectOf(const char* name) {
        return engine::CanvasRectOf(*fx.Scene().FindByName(name));
    }
    std::string TextOf(const char* name) {
        return fx.Scene().FindByName(name)->GetComponent<engine::TextLabel>()->text;
    }
    // A key never written reads as -1, which keeps it apart from a stored 0 such as a silent
    // volume.
    int Stored(const char* key) { return fx.runtime.Settings().GetInt(key, -1); }

    GameFixture fx;
};

TEST_F(SettingsPanelTest, VolumesReachTheMixerAtOnceAndAtTheNextStart) {
    Start("Menu");
    Tap("SettingsButton");
    ASSERT_NE(fx.Scene().FindByName("SettingsPanel"), nullptr);
    EXPECT_EQ(TextOf("MusicValue"), "100%");
    // Volumes are stored in tenths: three presses down from 10 leave 7, heard as 0.7 and shown as
    // 70%.
    Tap("MusicLess", 3);
    Tap("SoundLess", 12);  // past silence: stays at 0
    EXPECT_FLOAT_EQ(fx.audio.BusVolume(AudioBus::Music), 0.7f);
    EXPECT_FLOAT_EQ(fx.audio.BusVolume(AudioBus::Effects), 0.0f);
    EXPECT_EQ(TextOf("MusicValue"), "70%");
    EXPECT_EQ(TextOf("SoundValue"), "0%");
    EXPECT_EQ(Stored("MusicVolume"), 7);
    EXPECT_EQ(Stored("SoundVolume"), 0);
    // One press up from silence must give 0.1 at once. Had the two surplus presses been counted
    // below zero, the value would now be -1.
    Tap("SoundMore");
    EXPECT_FLOAT_EQ(fx.audio.BusVolume(AudioBus::Effects), 0.1f);

    // The next start reads them back, whatever the mixer held.
    fx.audio.SetBusVolume(AudioBus::Music, 1);
    fx.audio.SetBusVolume(AudioBus::Effects, 1);
    // The same fixture keeps its settings store, so 7 and 1 are still there for the level to read.
    Start("Level01");
    EXPECT_FLOAT_EQ(fx.audio.BusVolume(AudioBus::Music), 0.7f);
    EXPECT_FLOAT_EQ(fx.audio.BusVolume(AudioBus::Effects), 0.1f);
}

TEST_F(SettingsPanelTest, TheControlsAreMirroredSizedAndFadedWhilePlaying) {
    engine::Scene& scene = Start("Level01");
    const float width = engine::CanvasRectOf(*scene.FindByName("Canvas")).Size().x;
    const char* controls[] = {"MoveJoystick", "ShootButton", "JumpButton", "SlideButton"};
    // Taken before any setting changes; every later expectation is worked out from these
    // rectangles.
    std::vector<engine::CanvasRect> designed;
    for (const char* c : controls) designed.push_back(RectOf(c));
    const engine::CanvasRect pause = RectOf("PauseButton");
    const float alpha = scene.FindByName("ShootButton")->GetComponent<engine::UiImage>()->color.a;
    OpenFromPause();

    Tap("HandLeft");
    EXPECT_EQ(Stored("LeftHanded"), 1);
    for (std::size_t i = 0; i < designed.size(); ++i) {
        SCOPED_TRACE(controls[i]);
        const engine::CanvasRect now = RectOf(controls[i]);
        // Mirroring keeps the height and turns x into width - x: on a 1280-wide canvas a centre at
        // 200 moves to 1080.
        EXPECT_NEAR(now.Center().x, width - designed[i].Center().x, 0.01f) << "mirrored";
        EXPECT_NEAR(now.Center().y, designed[i].Center().y, 0.01f);
    }
    EXPECT_EQ(RectOf("PauseButton").Center(), pause.Center()) << "the pause button stays";

    // A press changes size or opacity by 10 percent, so 100 becomes 120 after two and 70 after
    // three.
    Tap("SizeMore", 2);
    Tap("OpacityLess", 3);
    EXPECT_EQ(Stored("ControlSize"), 120);
    EXPECT_EQ(Stored("ControlOpacity"), 70);
    for (std::size_t i = 0; i < designed.size(); ++i) {
        SCOPED_TRACE(controls[i]);
        const engine::CanvasRect now = RectOf(controls[i]);
        EXPECT_NEAR(now.Size().x, designed[i].Size().x * 1.2f, 0.01f);
        // The left-handed layout is still on, so the centre to expect is the mirrored one; growth
        // must not shift it.
        EXPECT_NEAR(now.Center().x, width - designed[i].Center().x, 0.01f) << "grown in place";
    }
    // Opacity multiplies the designed alpha instead of replacing it: an alpha of 0.5 would become
    // 0.35.
    EXPECT_NEAR(scene.FindByName("ShootButton")->GetComponent<engine::UiImage>()->color.a,
                alpha * 0.7f, 1e-5f);
    EXPECT_NEAR(engine::CanvasRectOf(*scene.FindByName("MoveJoystick")->FindChild("Knob")).Size().x,
                108 * 1.2f, 0.01f)
        << "the knob grows with its stick";

    auto* stick = scene.FindByName("MoveJoystick")->GetComponent<engine::Joystick>();
    EXPECT_TRUE(stick->floating);
    Tap("StickFixed");
    EXPECT_FALSE(stick->floating);
    EXPECT_EQ(Stored("FloatingStick"), 0);

    // Back to the right hand at full size: exactly the designed layout.
    Tap("HandRight");
    Tap("SizeLess", 2);
    for (std::size_t i = 0; i < designed.size(); ++i) {
        SCOPED_TRACE(controls[i]);
        // Compared exactly, not within a tolerance: growing and shrinking again must leave no
        // rounding drift behind.
        EXPECT_EQ(RectOf(controls[i]).min, designed[i].min);
        EXPECT_EQ(RectOf(controls[i]).max, designed[i].max);
    }
}

// One finger for the next frame, in screen pixels (the 1280 x 720 canvas's own here).
struct NextTouch : engine::FrameHook {
    std::vector<engine::Touch> touches;
    // The list is emptied once delivered, so a queued touch lasts one frame and Began is not
    // repeated in the next.
    void BeforeFrame(engine::Runtime& runtime) override {
        for (const engine::Touch& t : touches) runtime.Input().Touches().push_back(t);
        touches.clear();
    }
};

TEST_F(SettingsPanelTest, AThumbInTheStickSideOfTheScreenTakesTheFloatingStick) {
    struct Case {
        const char* what;
        int floating;
        int leftHanded;
        engine::Vec2 at;  // canvas pixels, away from every control
        bool held;
    };
    // The two spots mirror each other on the 1280-wide canvas, 1280 - 430 = 850, on either side of
    // the middle at 640.
    const Case cases[] = {
        {"floating", 1, 0, {430, 300}, true},
        {"fixed", 0, 0, {430, 300}, false},
        {"floating, left-handed, on the left", 1, 1, {430, 300}, false},
        {"floating, left-handed, on the right", 1, 1, {850, 300}, true},
    };
    engine::Scene& scene = Start("Level01");
    NextTouch finger;
    // The runtime is given a pointer to a local, so the hook has to be removed before the test
    // returns. The loop uses EXPECT, which does not leave the function, so a failed check still
    // reaches the removal.
    fx.runtime.AddFrameHook(&finger);
    auto* stick = scene.FindByName("MoveJoystick")->GetComponent<engine::Joystick>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.runtime.Settings().SetInt("FloatingStick", c.floating);
        fx.runtime.Settings().SetInt("LeftHanded", c.leftHanded);
        // The settings are written straight to the store here, not through the panel's buttons, so
        // the layout has to be told to apply them.
        scene.FindComponent<ControlLayout>()->Apply();
        fx.Step();
        finger.touches = {{1, c.at, engine::TouchPhase::Began}};
        fx.Step();
        EXPECT_EQ(stick->IsHeld(), c.held);
        if (c.held) {
            EXPECT_EQ(engine::CanvasRectOf(stick->Object()).Center(), c.at);
        }
        // Lifting the same finger id frees the stick, so the next case starts with it unheld.
        finger.touches = {{1, c.at, engine::TouchPhase::Ended}};
        fx.Step();
        EXPECT_FALSE(stick->IsHeld());
    }
    fx.runtime.RemoveFrameHook(&finger);
}

TEST_F(SettingsPanelTest, TheLanguageChangesEveryTextInPlaceWithoutRestartingTheLevel) {
    engine::Scene& scene = Start("Level01", 1);
    // Counted before the switch; a reload of the scene would raise it.
    const long long loads = fx.runtime.SceneLoads();
    OpenFromPause();
    Tap("LanguageGeorgian");
    fx.Step(2);
    EXPECT_EQ(fx.runtime.SceneLoads(), loads) << "the level goes on";
    EXPECT_EQ(Stored("Language"), 2);
    EXPECT_TRUE(scene.FindAllByTag("English").empty());
    EXPECT_FALSE(scene.FindAllByTag("Georgian").empty());
    EXPECT_EQ(scene.FindComponent<LanguageManager>()->language, 2);
    engine::SceneObject* close = scene.FindByName("SettingsCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(Descendant(close, "TextGe")->ActiveInHierarchy());
    EXPECT_FALSE(Descendant(close, "Text")->ActiveSelf());
    // Hidden panels switch too: the die panel, opened later, speaks Georgian.
    std::vector<engine::SceneObject*> english;
    for (engine::SceneObject* root : scene.Roots()) Tagged(root, "English", english);
    // ActiveSelf is the flag to check: inside a closed panel ActiveInHierarchy would be false even
    // for a text that was never switched off.
    for (engine::SceneObject* o : english) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
}

TEST_F(SettingsPanelTest, KeysMoveThroughThePanelPressItsButtonsAndCloseItFirst) {
    engine::Scene& scene = Start("Level01");
    OpenFromPause();
    auto press = [this](engine::Key key) {
        fx.PressKey(key);
        fx.Step(2);
    };
    press(engine::Key::Left);  // the first arrow shows the focus: on music louder
    // Moves the focus from louder to quieter, so Enter takes the music from 10 to 9.
    press(engine::Key::Left);
    press(engine::Key::Enter);
    EXPECT_EQ(Stored("MusicVolume"), 9);
    press(engine::Key::Down);
    press(engine::Key::Enter);
    EXPECT_EQ(Stored("SoundVolume"), 9) << "the sound row lies below";
    press(engine::Key::Escape);
    EXPECT_EQ(scene.FindByName("SettingsPanel"), nullptr);
    EXPECT_NE(scene.FindByName("PauseMenu"), nullptr) << "Escape closes the settings first";
    // Time stays stopped while the pause menu is open; only the second Escape closes that and sets
    // the scale back to 1.
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 0.0f);
    press(engine::Key::Escape);
    EXPECT_EQ(scene.FindByName("PauseMenu"), nullptr);
    EXPECT_EQ(fx.runtime.GetTime().TimeScale(), 1.0f);
}

// Thumb sizes on the reference canvas: 84.5 units is 44 CSS px and 23 units 12 CSS px on a
// 375-px-high phone.
TEST_F(SettingsPanelTest, EveryTargetAndTextOfThePanelIsThumbSized) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        engine::Scene& scene = Start("Menu", language);
        Tap("SettingsButton");
        engine::SceneObject* panel = scene.FindByName("SettingsPanel");
        ASSERT_NE(panel, nullptr);
        // Serves as both queue and result: children are appended while the loop runs, so it goes
        // by index, as appending can invalidate iterators.
        std::vector<engine::SceneObject*> shown{panel, scene.FindByName("SettingsButton")};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (engine::SceneObject* c : shown[i]->Children()) {
                // A hidden child is left out together with its subtree, so texts of the language
                // not shown are not measured.
                if (c->ActiveInHierarchy()) shown.push_back(c);
            }
        }
        for (engine::SceneObject* o : shown) {
            if (o->GetComponent<engine::Button>()) {
                // With 720 canvas units over 375 pixels, one pixel is 1.92 units: 44 x 1.92 =
                // 84.48, and for the texts below 12 x 1.92 = 23.04.
                EXPECT_GE(engine::CanvasRectOf(*o).Size().x, 84.5f) << o->Name();
                EXPECT_GE(engine::CanvasRectOf(*o).Size().y, 84.5f) << o->Name();
            }
            if (auto* label = o->GetComponent<engine::TextLabel>()) {
                EXPECT_GE(label->ItemOn({}).size, 23.0f) << o->Name() << " " << label->text;
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
