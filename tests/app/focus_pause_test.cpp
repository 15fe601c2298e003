// The game's focus policy: losing the window's focus clicks the level's pause button, and
// the pause it opens stays when focus comes back.
#include "app/focus_pause.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/ui/button.hpp"

namespace app::testing {
namespace {

// Stands in for the level's pause menu: its operation is what the pause button's click calls.
class PauseMenu : public engine::Component {
  public:
    int opened = 0;
    void Open() {
        // Nothing here sets the time scale back, so a scale of 1 after a click would mean that
        // something else resumed the game.
        ++opened;
        GetRuntime().GetTime().SetTimeScale(0);
    }
    // The name is what OperationCall::To looks up in SetUp; the two strings must match.
    static void Describe(engine::Describer<PauseMenu>& d) { d.Operation("Open", &PauseMenu::Open); }
};

class FocusPauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runtime was built with this registry still empty; both types are added before the
        // first AddComponent needs them.
        registry.Add<PauseMenu>("PauseMenu");
        registry.Add<engine::Button>("Button");
        runtime.Provide<engine::AudioDevice>(&audio);
        engine::SdlPlatformOptions options;
        options.headless = true;
        std::string error;
        platform = engine::SdlPlatform::Create(runtime, options, &error);
        // Stops SetUp before the null platform is dereferenced; gtest then skips the test body.
        ASSERT_NE(platform, nullptr) << error;
        PauseOnFocusLoss(*platform);

        menu = scene.CreateObject("PausePanel")->AddComponent<PauseMenu>();
        button = scene.CreateObject("PauseButton")->AddComponent<engine::Button>();
        // With this wiring, `opened` counts the clicks that reached the button.
        button->onClick = engine::OperationCall::To(*menu, "Open");
    }

    // Members are destroyed in reverse order: the platform goes before the runtime it was created
    // on, and the runtime before the registry and audio device it was given.
    engine::ComponentRegistry registry;
    engine::RecordingAudioDevice audio;
    engine::Runtime runtime{engine::RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}},
                            registry};
    engine::Scene& scene = runtime.CreateEmptyScene("Level01");
    std::unique_ptr<engine::SdlPlatform> platform;
    PauseMenu* menu = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(FocusPauseTest, ThePauseButtonIsClickedAndItsPauseStays) {
    platform->SetFocused(false);
    // Exactly one click for one loss of focus.
    EXPECT_EQ(menu->opened, 1);
    platform->SetFocused(true);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0) << "the pause menu resumes the game, not focus";
    // Sound must not stay paused once focus is back, even though game time is still stopped.
    EXPECT_FALSE(audio.Paused());
}

TEST_F(FocusPauseTest, AnInactiveOrDisabledPauseButtonIsNotClicked) {
    button->interactable = false;
    platform->SetFocused(false);
    platform->SetFocused(true);
    // Restored so that the second loss of focus tests the inactive object alone.
    button->interactable = true;
    button->Object().SetActive(false);  // the menu is already open
    platform->SetFocused(false);
    platform->SetFocused(true);
    EXPECT_EQ(menu->opened, 0);
    // Shows that time was not stopped by some way other than the button.
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1);
}

}  // namespace
}  // namespace app::testing
