// Losing the window's focus pauses the game, holds the sound, lets go of the controls and
// runs the handler the game set; getting it back resumes what the game did not pause. A cover
// pauses alike without asking the game, and its end resumes the game as it was.
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/ui/button.hpp"

namespace engine::testing {
namespace {

// Stands in for the level's pause menu: its operation is what the pause button's click calls.
class PauseMenu : public Component {
  public:
    int opened = 0;
    void Open() {
        ++opened;
        GetRuntime().GetTime().SetTimeScale(0);
    }
    static void Describe(Describer<PauseMenu>& d) { d.Operation("Open", &PauseMenu::Open); }
};

struct FocusTest : ::testing::Test {
    void SetUp() override {
        ComponentRegistry::Global().Add<PauseMenu>("FocusTestPauseMenu");
        runtime.Provide<AudioDevice>(&audio);
        SdlPlatformOptions options;
        options.headless = true;
        std::string error;
        platform = SdlPlatform::Create(runtime, options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    PauseMenu* AddPauseButton() {
        SceneObject* menu = scene.CreateObject("PausePanel");
        auto* pause = menu->AddComponent<PauseMenu>();
        SceneObject* object = scene.CreateObject("PauseButton");
        auto* button = object->AddComponent<Button>();
        button->onClick = OperationCall::To(*pause, "Open");
        return pause;
    }

    RecordingAudioDevice audio;
    Runtime runtime{RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}}};
    Scene& scene = runtime.CreateEmptyScene("Level01");
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(FocusTest, WithoutAPauseMenuTheTimeScaleComesBack) {
    runtime.GetTime().SetTimeScale(0.5f);
    runtime.Input().SetKey(Key::Space, true);
    runtime.Input().SetPointer(true, {10, 10});
    runtime.Input().Touches().push_back({3, {5, 5}, TouchPhase::Moved});

    platform->SetFocused(false);
    EXPECT_FALSE(platform->Focused());
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0);
    EXPECT_TRUE(audio.Paused());
    EXPECT_FALSE(runtime.Input().GetKey(Key::Space));
    EXPECT_FALSE(runtime.Input().PointerHeld());
    EXPECT_EQ(runtime.Input().Touches()[0].phase, TouchPhase::Ended);

    platform->SetFocused(false);  // a second loss (minimised after losing focus) changes nothing
    platform->SetFocused(true);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0.5f);
    EXPECT_FALSE(audio.Paused());
}

TEST_F(FocusTest, OnlyTheHandlerTheGameSetRunsTheEngineClicksNothing) {
    PauseMenu* menu = AddPauseButton();
    int calls = 0;
    bool gained = false;
    platform->SetFocusLostHandler([&](Runtime&) {
        ++calls;
        return false;  // the game did not pause itself
    });
    platform->SetFocusGainedHandler([&](Runtime&) { gained = true; });
    platform->SetFocused(false);
    platform->SetFocused(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gained);
    EXPECT_EQ(menu->opened, 0);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1);

    platform->SetFocusLostHandler(nullptr);  // which button pauses is the game's business
    platform->SetFocused(false);
    platform->SetFocused(true);
    EXPECT_EQ(menu->opened, 0);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1);
}

TEST_F(FocusTest, ACoverPausesWithoutThePauseMenuAndItsEndResumes) {
    int asked = 0;
    platform->SetFocusLostHandler([&](Runtime&) {
        ++asked;
        return true;
    });
    runtime.GetTime().SetTimeScale(0.5f);
    runtime.Input().SetKey(Key::Space, true);
    platform->SetCovered(true);
    platform->SetCovered(true);  // repeated: nothing more
    EXPECT_TRUE(platform->Covered());
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0);
    EXPECT_TRUE(audio.Paused());
    EXPECT_FALSE(runtime.Input().GetKey(Key::Space));
    EXPECT_EQ(asked, 0) << "a cover asks the game for no pause menu";
    platform->SetCovered(false);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0.5f);
    EXPECT_FALSE(audio.Paused());
}

// Away for two reasons at once: the game plays on only once both are over, and a focus lost
// behind the cover still opens the pause menu the player comes back to.
TEST_F(FocusTest, CoverAndFocusLossTogetherResumeOnlyWhenBothAreOver) {
    struct Case {
        const char* what;
        bool coverFirst;
        bool uncoverFirst;
    };
    const Case cases[] = {
        {"covered, then focus lost, uncovered first", true, true},
        {"covered, then focus lost, focus back first", true, false},
        {"focus lost, then covered, uncovered first", false, true},
        {"focus lost, then covered, focus back first", false, false},
    };
    PauseMenu* menu = AddPauseButton();
    platform->SetFocusLostHandler([&](Runtime&) {
        menu->Open();
        return true;
    });
    for (const Case& c : cases) {
        menu->opened = 0;
        runtime.GetTime().SetTimeScale(1);
        if (c.coverFirst) platform->SetCovered(true);
        platform->SetFocused(false);
        if (!c.coverFirst) platform->SetCovered(true);
        if (c.uncoverFirst) {
            platform->SetCovered(false);
        } else {
            platform->SetFocused(true);
        }
        EXPECT_TRUE(audio.Paused()) << c.what;
        if (c.uncoverFirst) {
            platform->SetFocused(true);
        } else {
            platform->SetCovered(false);
        }
        EXPECT_FALSE(audio.Paused()) << c.what;
        EXPECT_EQ(menu->opened, 1) << c.what;
        EXPECT_EQ(runtime.GetTime().TimeScale(), 0) << c.what << ": the pause menu resumes";
    }
}

}  // namespace
}  // namespace engine::testing
