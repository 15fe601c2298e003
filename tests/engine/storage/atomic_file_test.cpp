// Atomic writes never follow a link planted at a temporary name, and write through a file
// that is itself a link instead of replacing the link.
#include "engine/storage/atomic_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace enginetest {
namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated. A file that cannot be opened reads as an empty string, so a
// missing file shows up as a failed comparison.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Passes the string on as a view of its bytes, without a terminating zero.
bool Write(const fs::path& path, const std::string& text, engine::KeepBackup keep,
           std::string* error = nullptr) {
    return engine::WriteFileAtomically(
        path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, keep, error);
}

// Each test runs once without and once with a backup, since both ways of writing must treat links
// alike.
class AtomicFileTest : public ::testing::TestWithParam<engine::KeepBackup> {
  protected:
    void SetUp() override {
        // The process id and the parameter keep test processes running side by side out of each
        // other's folders. Whatever an earlier run left under the same name is cleared first.
        dir = fs::temp_directory_path() / ("tw-atomic-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(static_cast<int>(GetParam())));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        victim = dir / "elsewhere" / "victim.txt";
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a test starts.
        std::ofstream(victim) << "precious";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path victim;
};

TEST_P(AtomicFileTest, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough) {
    const fs::path file = dir / "settings.json";
    std::ofstream(file) << "old";
    // The links stand before the write begins, at names a writer could pick for its temporary
    // file. Writing through any of them would overwrite the victim.
    for (const char* name :
         {"settings.json.tmp", "settings.json.tmp-XXXXXX", "settings.json.new"}) {
        fs::create_symlink(victim, dir / name);
    }
    ASSERT_TRUE(Write(file, "new", GetParam()));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ReadText(victim), "precious");
    // The planted link was not replaced or removed either.
    EXPECT_TRUE(fs::is_symlink(dir / "settings.json.tmp"));
    // Nothing of the write is left behind but the file (and its backup when asked for).
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    // is_regular_file follows links, so the three links to the victim count along with
    // settings.json, which makes 4, and the backup makes 5. The folder "elsewhere" is not a
    // regular file and is not searched.
    EXPECT_EQ(files, GetParam() == engine::KeepBackup::Yes ? 5 : 4);  // links count as files
}

TEST_P(AtomicFileTest, FileThatIsALinkIsWrittenThroughToItsTarget) {
    const fs::path target = dir / "elsewhere" / "real.json";
    std::ofstream(target) << "old";
    const fs::path file = dir / "settings.json";
    fs::create_symlink(target, file);
    ASSERT_TRUE(Write(file, "new", GetParam()));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadText(target), "new");
    if (GetParam() == engine::KeepBackup::Yes) {
        // The backup lies beside the real file, not beside the link that was named.
        EXPECT_EQ(ReadText(dir / "elsewhere" / "real.json.bak"), "old");
    }
}

TEST_P(AtomicFileTest, LinkToNothingIsRefusedWithAReason) {
    const fs::path file = dir / "settings.json";
    // Neither the folder nor the file exists, so there is no target to write through to. The write
    // must fail with a reason and leave the link as it was.
    fs::create_symlink(dir / "missing" / "gone.json", file);
    std::string error;
    EXPECT_FALSE(Write(file, "new", GetParam(), &error));
    EXPECT_NE(error.find("is a link to no file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(file));
}

INSTANTIATE_TEST_SUITE_P(Backups, AtomicFileTest,
                         ::testing::Values(engine::KeepBackup::No, engine::KeepBackup::Yes));

}  // namespace
}  // namespace enginetest
