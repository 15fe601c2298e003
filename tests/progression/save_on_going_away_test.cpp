// The program going away mid-level (closed by the window manager, sent to the background)
// saves the level's earnings from the platform's own events, and the earnings are paid once
// however many saves of the same visit follow.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "progression/save/save_file.hpp"
#include "progression/save_writer.hpp"
#include "tests/progression/progression_rig.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::SaveFile;
using progression::save::testing::TempDir;

class SaveOnGoingAwayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            SaveFile::Write(dir / "DataGameplay.dat", progression::DataToSaveGameplay{{10, 100}}));
    }
    // A window on the video driver that shows nothing (what CTest asks for), so that SDL's
    // own event queue carries the events, as the window manager's would.
    void OpenWindow() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::SdlPlatformOptions options;
        options.headless = false;
        std::string error;
        platform = engine::SdlPlatform::Create(game.runtime, options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    progression::PlayerScoreData SavedTotals() const {
        SaveWriter::Shared().WaitIdle();
        auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");
        EXPECT_TRUE(read.record) << read.error;
        return read.record ? read.record->playerScoreData : progression::PlayerScoreData{};
    }
    void Earn(float coin, float banked) {
        game.score->coin = coin;
        game.score->khinkaliCounter = banked;
    }

    TempDir dir;
    engine::LogCapture log;
    ProgressionRig game{dir.Path()};
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SaveOnGoingAwayTest, AWindowClosedMidLevelSavesItsEarningsOnceAndEndsTheRun) {
    game.BuildLevel();
    OpenWindow();
    Earn(40, 3);
    Push(SDL_QUIT);
    Push(SDL_QUIT);  // a second close before the run has ended
    game.Step();
    EXPECT_TRUE(game.runtime.QuitRequested());
    EXPECT_EQ(log.Count("Going away: closed"), 1);
    EXPECT_EQ(log.Count("Saving"), 1);
    EXPECT_EQ(SavedTotals().coin, 140);
    EXPECT_EQ(SavedTotals().khinkali, 13);

    platform.reset();
    ProgressionRig next(dir.Path());  // the next start finds them in the wallet
    next.BuildMenu();
    EXPECT_EQ(next.wallet->coins, 140);
    EXPECT_EQ(next.wallet->khinkali, 13);
}

TEST_F(SaveOnGoingAwayTest, TheBackgroundSavesOnceAndALaterButtonSavePaysOnlyWhatIsNew) {
    game.BuildLevel();
    OpenWindow();
    Earn(40, 3);
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);  // both come, one after the other
    game.Step();
    EXPECT_EQ(log.Count("Saving"), 1);
    EXPECT_EQ(SavedTotals().coin, 140);
    EXPECT_EQ(game.runtime.GetTime().TimeScale(), 0) << "the game stands in the background";

    Push(SDL_APP_DIDENTERFOREGROUND);
    game.Step();
    game.saveLoad->SaveDataGameplay();  // the main-menu button right after coming back
    EXPECT_EQ(SavedTotals().coin, 140);
    EXPECT_EQ(SavedTotals().khinkali, 13);

    Push(SDL_APP_WILLENTERBACKGROUND);  // away again with nothing new: no write
    Push(SDL_APP_DIDENTERFOREGROUND);
    game.Step();
    EXPECT_EQ(log.Count("Saving"), 2);

    Earn(45, 3);  // more picked up, then away again: only the five are new
    Push(SDL_APP_WILLENTERBACKGROUND);
    game.Step();
    EXPECT_EQ(log.Count("Saving"), 3);
    EXPECT_EQ(SavedTotals().coin, 145);
    EXPECT_EQ(SavedTotals().khinkali, 13);
}

// Nothing to keep: the saved wallet is left alone, also where a write would change it (the
// menu's wallet as the open shop left it; a level that has earned nothing, as every level is
// in its first frame, before its save has read the files).
TEST_F(SaveOnGoingAwayTest, WithNothingNewToKeepGoingAwayWritesNothing) {
    for (bool menu : {true, false}) {
        engine::LogCapture scene;
        if (menu) {
            game.BuildMenu();
            game.wallet->coins = 5;  // spent in the open shop: undone with the purchase
        } else {
            game.BuildLevel();
        }
        OpenWindow();
        Push(SDL_QUIT);
        game.Step();
        EXPECT_EQ(scene.Count("Going away: closed"), 1) << (menu ? "menu" : "level");
        EXPECT_EQ(scene.Count("Saving"), 0) << (menu ? "menu" : "level");
        platform.reset();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "DataMenu.dat"));
    EXPECT_EQ(SavedTotals().coin, 100);
}

}  // namespace
}  // namespace game::testing
