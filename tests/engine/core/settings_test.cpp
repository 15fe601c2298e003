// The key → integer settings store across restarts and damage.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/settings_store.hpp"

namespace engine::testing {
namespace {

// Every test gets its own settings.json in a temporary directory named after the random seed and
// the test. Opening a second SettingsStore on the same path stands for a restart.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tw-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left this directory behind, and an old
        // settings.json would change what the first store reads.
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
        // The inner scope destroys this store before the next one opens, so the values checked
        // below can only come from the file.
        engine::SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("tutCount"));
        store.SetInt("tutCount", 3);
        store.SetInt("Language", -1);
        store.SetInt("tutCount", 2);
    }
    engine::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("tutCount"), 2);
    EXPECT_EQ(again.GetInt("Language"), -1);
    // A missing key gives the caller's fallback, while the -1 above is a stored value and no sign
    // of absence.
    EXPECT_EQ(again.GetInt("Missing", 42), 42);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, DamagedFileIsReportedAndSurvived) {
    // The third text is valid JSON, but an array at the top level counts as damage too.
    for (const char* damage : {"{\"tutCount\": 3", "\x01\x02garbage", "[1, 2]", ""}) {
        { std::ofstream(file, std::ios::binary) << damage; }
        // The capture must exist before the constructor runs, because the file is read and
        // reported there: the one line is expected before any SetInt.
        engine::LogCapture log;
        engine::log::SetEcho(false);
        engine::SettingsStore store(file);
        engine::log::SetEcho(true);
        EXPECT_FALSE(store.HasKey("tutCount")) << damage;
        EXPECT_EQ(log.Lines().size(), 1u) << damage;
        store.SetInt("tutCount", 1);  // and a new value replaces the damaged file
        // The first store is still alive here, so this holds only if SetInt writes the file at
        // once and not on destruction.
        EXPECT_EQ(engine::SettingsStore(file).GetInt("tutCount"), 1);
    }
}

TEST_F(SettingsTest, ForeignEntriesAreSkippedOneByOne) {
    { std::ofstream(file) << R"({"a": 1, "b": "text", "c": 1e99, "d": 2.5, "e": -7})"; }
    engine::SettingsStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("e"), -7);
    EXPECT_FALSE(store.HasKey("b"));
    // 1e99 does not fit an integer, and 2.5 below is skipped, not cut to 2.
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("d"));
}

// Returns the bytes unchanged, whitespace included, or an empty string if the file cannot be
// opened. Do not pass a FIFO: opening one for reading waits for a writer.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A good file the store could not read is kept aside before the first write, never written
// over; what the store did read of a readable one stays readable.
TEST_F(SettingsTest, FileThatCannotBeReadIsKeptAsideBeforeTheFirstWrite) {
    const std::string good = R"({"tutCount": 3, "Language": 1})";
    // A sibling of dir, not a child, so TearDown does not remove it and the test has to.
    const std::filesystem::path elsewhere = dir.string() + "-elsewhere";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::file_type kind;  // of what is kept aside
    };
    const std::vector<Case> cases = {
        {"over the read cap",
         [&] {
             std::ofstream out(file, std::ios::binary);
             // Trailing spaces keep the JSON valid, so it is refused for its size alone: the cap
             // plus the length of good.
             out << good << std::string(engine::SettingsStore::kMaxFileBytes, ' ');
         },
         std::filesystem::file_type::regular},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
        {"a directory", [&] { std::filesystem::create_directory(file); },
         std::filesystem::file_type::directory},
        // The link moves aside; the FIFO it names stays where it is, a FIFO.
        {"a link to a FIFO elsewhere",
         [&] {
             std::filesystem::create_directories(elsewhere);
             ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0644), 0);
             std::filesystem::create_symlink(elsewhere / "pipe", file);
         },
         std::filesystem::file_type::symlink},
        {"damaged", [&] { std::ofstream(file, std::ios::binary) << "{\"tutCount\": 3"; },
         std::filesystem::file_type::regular},
        // Once a crash in the copy of the unknown key, at every start.
        {"nested 200,000 deep",
         [&] {
             // The brackets balance and the text is about 400 KB, less than LargeButSaneFileIsRead
             // reads, so only the depth makes it unreadable.
             std::ofstream(file, std::ios::binary)
                 << R"({"tutCount": 3, "x": )" << std::string(200000, '[')
                 << std::string(200000, ']') << "}";
         },
         std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // An older file kept aside is not replaced either.
        { std::ofstream(dir / "settings.json.bak") << "older"; }
        std::filesystem::remove_all(elsewhere);
        c.make();
        const bool regular = c.kind == std::filesystem::file_type::regular;
        // Read before the store touches the file, to compare with the kept copy byte for byte.
        const std::string before = regular ? ReadText(file) : "";
        engine::LogCapture log;
        engine::log::SetEcho(false);
        engine::SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("tutCount")) << c.what;
        // The first write: by its end the unreadable file must have moved to .bak1, since .bak is
        // taken.
        store.SetInt("tutCount", 1);
        engine::log::SetEcho(true);
        EXPECT_TRUE(log.HasPrefix("Settings file " + file.string() +
                                  " could not be read; kept as " +
                                  (dir / "settings.json.bak1").string()))
            << c.what;
        EXPECT_EQ(ReadText(dir / "settings.json.bak"), "older") << c.what;
        // symlink_status looks at the link itself; status would follow it and report a FIFO.
        EXPECT_EQ(std::filesystem::symlink_status(dir / "settings.json.bak1").type(), c.kind)
            << c.what;
        if (regular) {
            EXPECT_EQ(ReadText(dir / "settings.json.bak1"), before) << c.what;
        }
        if (c.kind == std::filesystem::file_type::symlink) {
            // Writing through the link would have hit the pipe, so the new settings must be a
            // separate file.
            EXPECT_TRUE(std::filesystem::is_fifo(elsewhere / "pipe")) << c.what;
        }
        EXPECT_EQ(engine::SettingsStore(file).GetInt("tutCount"), 1) << c.what;
    }
    std::filesystem::remove_all(elsewhere);
}

TEST_F(SettingsTest, LargeButSaneFileIsRead) {
    {
        std::ofstream out(file, std::ios::binary);
        // 2u << 20 is 2,097,152 newlines, legal whitespace after the object. kMaxFileBytes has to
        // stay above this size.
        out << R"({"tutCount": 3})" << std::string(2u << 20, '\n');
    }
    EXPECT_EQ(engine::SettingsStore(file).GetInt("tutCount"), 3);
}

TEST_F(SettingsTest, EntriesOfOtherKindsSurviveASave) {
    {
        std::ofstream(file)
            << R"({"tutCount": 1, "volume": 0.5, "name": "Nino", "big": 1e99, "list": [1, 2]})";
    }
    engine::SettingsStore store(file);
    store.SetInt("tutCount", 2);
    store.SetInt("Language", 1);
    // Comparing parsed values leaves key order and spacing free; entries that HasKey denies must
    // still be written back.
    const nlohmann::json saved = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(
        saved,
        nlohmann::json::parse(
            R"({"tutCount": 2, "Language": 1, "volume": 0.5, "name": "Nino", "big": 1e99, "list": [1, 2]})"));
    // Setting a key that held another kind makes it an integer.
    store.SetInt("volume", 7);
    EXPECT_EQ(engine::SettingsStore(file).GetInt("volume"), 7);
}

}  // namespace
}  // namespace engine::testing
