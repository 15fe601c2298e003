// The player's settings as the settings store keeps them: each read back within its range,
// anything else (missing, out of range, not a number, a damaged file) as its default.
#include "ui/player_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Each test works in its own directory, named after the test and the process id, so tests running
// side by side don't share a settings file. SetUp clears that directory first in case an earlier
// run left one under the same name.
class PlayerSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("tw-settings-" + test + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path File() const { return dir_ / "settings.json"; }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a store opens it.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }

    fs::path dir_;
};

// Reading falls back to the default and doesn't clamp: music volume 11 reads as 10, which could be
// either, but -1 also reads as 10, where clamping would give 0. For the control size both bounds,
// 70 and 140, are accepted, while 69 gives 100.
TEST(PlayerSettings, AStoredValueOutsideItsRangeReadsAsTheDefault) {
    struct Case {
        const SettingRange* setting;
        int stored;
        int read;
    };
    const Case cases[] = {
        {&kMusicVolume, 0, 0},
        {&kMusicVolume, 10, 10},
        {&kMusicVolume, 11, 10},
        {&kMusicVolume, -1, 10},
        {&kSoundVolume, 4, 4},
        {&kSoundVolume, 1000, 10},
        {&kVibration, 0, 0},
        {&kVibration, 2, 1},
        {&kLeftHanded, 1, 1},
        {&kLeftHanded, -7, 0},
        {&kControlSize, 70, 70},
        {&kControlSize, 140, 140},
        {&kControlSize, 69, 100},
        {&kControlSize, 5000, 100},
        {&kControlOpacity, 30, 30},
        {&kControlOpacity, 0, 100},
        {&kFloatingStick, 0, 0},
        {&kFloatingStick, 3, 1},
        {&kControlOpacity, INT32_MIN, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting->key) + " " + std::to_string(c.stored));
        // A fresh store for each row keeps the "missing" check honest: with a shared one, the
        // second row would find the 0 stored by the first.
        engine::SettingsStore store;
        EXPECT_EQ(ReadSetting(store, *c.setting), c.setting->fallback) << "missing";
        store.SetInt(std::string(c.setting->key), c.stored);
        EXPECT_EQ(ReadSetting(store, *c.setting), c.read);
    }
}

// Writing, unlike reading, clamps to the nearer bound: 200 becomes 140, not the default 100. The
// returned value is the one stored.
TEST(PlayerSettings, WritingKeepsAValueWithinItsRange) {
    engine::SettingsStore store;
    EXPECT_EQ(WriteSetting(store, kControlSize, 200), 140);
    EXPECT_EQ(store.GetInt("ControlSize"), 140);
    EXPECT_EQ(WriteSetting(store, kMusicVolume, -3), 0);
    EXPECT_EQ(store.GetInt("MusicVolume"), 0);
}

TEST_F(PlayerSettingsFile, EverySettingComesBackFromTheFileAtTheNextStart) {
    // Every value chosen here differs from its setting's default, so an entry lost on the way to
    // the file or back fails its check.
    PlayerSettings chosen;
    chosen.musicVolume = 3;
    chosen.soundVolume = 0;
    chosen.vibration = false;
    chosen.leftHanded = true;
    chosen.controlSize = 130;
    chosen.controlOpacity = 40;
    chosen.floatingStick = false;
    {
        engine::SettingsStore store(File());
        chosen.Write(store);
    }
    engine::SettingsStore later(File());
    PlayerSettings read = PlayerSettings::Read(later);
    EXPECT_EQ(read.musicVolume, 3);
    EXPECT_EQ(read.soundVolume, 0);
    EXPECT_FALSE(read.vibration);
    EXPECT_TRUE(read.leftHanded);
    EXPECT_EQ(read.controlSize, 130);
    EXPECT_EQ(read.controlOpacity, 40);
    EXPECT_FALSE(read.floatingStick);
}

TEST_F(PlayerSettingsFile, DamagedOrStrangeEntriesReadAsTheDefaults) {
    // Comparing with a default-constructed PlayerSettings also ties the struct's initial values to
    // the defaults that Read falls back to.
    const PlayerSettings defaults;
    // The first text parses but holds wrong types, an out-of-range number and no SoundVolume. In
    // the second, MusicVolume 3 stands complete before the cut and must still read as the default:
    // nothing is salvaged from a broken file.
    for (const char* text : {
             R"({"MusicVolume": "loud", "ControlSize": 1.5e9, "LeftHanded": [1],)"
             R"( "ControlOpacity": null, "FloatingStick": true, "Vibration": 99})",
             "{\"MusicVolume\": 3, \"LeftHa",  // cut off: the file cannot be read
             "\xff\xfe garbage",
         }) {
        SCOPED_TRACE(text);
        Write(text);
        engine::SettingsStore store(File());
        PlayerSettings read = PlayerSettings::Read(store);
        EXPECT_EQ(read.musicVolume, defaults.musicVolume);
        EXPECT_EQ(read.soundVolume, defaults.soundVolume);
        EXPECT_EQ(read.vibration, defaults.vibration);
        EXPECT_EQ(read.leftHanded, defaults.leftHanded);
        EXPECT_EQ(read.controlSize, defaults.controlSize);
        EXPECT_EQ(read.controlOpacity, defaults.controlOpacity);
        EXPECT_EQ(read.floatingStick, defaults.floatingStick);
        // Emptying the directory keeps anything a store may have left beside the file from
        // reaching the next text.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
}

}  // namespace
}  // namespace game::testing
