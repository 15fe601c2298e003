// The key → integer settings store across restarts and damage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/storage/settings_store.hpp"

namespace engine::testing {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tw-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        engine::SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("tutCount"));
        store.SetInt("tutCount", 3);
        store.SetInt("Language", -1);
        store.SetInt("tutCount", 2);
    }
    engine::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("tutCount"), 2);
    EXPECT_EQ(again.GetInt("Language"), -1);
    EXPECT_EQ(again.GetInt("Missing", 42), 42);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, DamagedFileIsReportedAndSurvived) {
    for (const char* damage : {"{\"tutCount\": 3", "\x01\x02garbage", "[1, 2]", ""}) {
        { std::ofstream(file, std::ios::binary) << damage; }
        engine::LogCapture log;
        engine::log::SetEcho(false);
        engine::SettingsStore store(file);
        engine::log::SetEcho(true);
        EXPECT_FALSE(store.HasKey("tutCount")) << damage;
        EXPECT_EQ(log.Lines().size(), 1u) << damage;
        store.SetInt("tutCount", 1);  // and a new value replaces the damaged file
        EXPECT_EQ(engine::SettingsStore(file).GetInt("tutCount"), 1);
    }
}

TEST_F(SettingsTest, ForeignEntriesAreSkippedOneByOne) {
    { std::ofstream(file) << R"({"a": 1, "b": "text", "c": 1e99, "d": 2.5, "e": -7})"; }
    engine::SettingsStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("e"), -7);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("d"));
}

}  // namespace
}  // namespace engine::testing
