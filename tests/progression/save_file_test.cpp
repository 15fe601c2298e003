// Save files on disk: atomic replacement, the .bak of the previous good file, and the
// fallback to it.

#include "progression/save/save_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <set>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_codec.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

const DataToSaveGameplay kNoGameplay;

std::string Menu(const DataToSaveMenu& m) {
    return Describe(m, kNoGameplay);
}

void Overwrite(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class SaveFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path path = dir / "DataMenu.dat";
    DataToSaveMenu first = SampleMenu(9, 2);
    DataToSaveMenu second = SampleMenu(2, 1);
};

TEST_F(SaveFileTest, SecondSaveKeepsTheFirstAsBackup) {
    std::string error;
    ASSERT_TRUE(SaveFile::Write(path, first, &error)) << error;
    ASSERT_TRUE(SaveFile::Write(path, second, &error)) << error;

    auto read = SaveFile::ReadMenu(path);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.source, SaveSource::Main);
    EXPECT_EQ(Menu(*read.record), Menu(second));
    auto backup = DecodeMenu(*engine::ReadWholeFile(SaveFile::BackupPath(path)));
    ASSERT_TRUE(backup.Ok()) << backup.error;
    EXPECT_EQ(Menu(*backup.value), Menu(first));
    // A shorter stream replaces a longer file whole: no old bytes are left after its end.
    EXPECT_EQ(*engine::ReadWholeFile(path), EncodeMenu(second));
}

TEST_F(SaveFileTest, DamagedOrMissingFileFallsBackToTheBackup) {
    Bytes good = EncodeMenu(second);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Damage> damages = {
        {"cut short", [&] { Overwrite(path, Bytes(good.begin(), good.begin() + 40)); }},
        {"garbage", [&] { Overwrite(path, Bytes(300, 0x5A)); }},
        {"empty", [&] { Overwrite(path, {}); }},
        {"removed", [&] { std::filesystem::remove(path); }},
        {"a directory",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const Damage& d : damages) {
        std::filesystem::remove_all(path);
        std::filesystem::remove(SaveFile::BackupPath(path));
        ASSERT_TRUE(SaveFile::Write(path, first));
        ASSERT_TRUE(SaveFile::Write(path, second));
        d.apply();
        auto read = SaveFile::ReadMenu(path);
        ASSERT_TRUE(read.record) << d.what << ": " << read.error;
        EXPECT_EQ(read.source, SaveSource::Backup) << d.what;
        EXPECT_EQ(Menu(*read.record), Menu(first)) << d.what;
    }
}

TEST_F(SaveFileTest, NeitherFileReadableIsAnErrorNamingBoth) {
    Overwrite(path, Bytes(10, 1));
    Overwrite(SaveFile::BackupPath(path), EncodeGameplay({{1, 2}}));
    auto read = SaveFile::ReadMenu(path);
    EXPECT_FALSE(read.record);
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find("DataMenu.dat: "), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("DataMenu.dat.bak: not a menu save"), std::string::npos)
        << read.error;
}

TEST_F(SaveFileTest, NoFileIsAFreshGameNotAnError) {
    auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");
    EXPECT_FALSE(read.record);
    EXPECT_TRUE(read.missing);
    EXPECT_EQ(read.error, "");
}

// A damaged file about to be replaced must not push the last good save out of the .bak.
TEST_F(SaveFileTest, DamagedFileDoesNotBecomeTheBackup) {
    ASSERT_TRUE(SaveFile::Write(path, first));
    ASSERT_TRUE(SaveFile::Write(path, second));
    Overwrite(path, Bytes(50, 0));
    DataToSaveMenu third = SampleMenu(4, 0);
    ASSERT_TRUE(SaveFile::Write(path, third));
    auto backup = DecodeMenu(*engine::ReadWholeFile(SaveFile::BackupPath(path)));
    ASSERT_TRUE(backup.Ok()) << backup.error;
    EXPECT_EQ(Menu(*backup.value), Menu(first));
    EXPECT_EQ(Menu(*SaveFile::ReadMenu(path).record), Menu(third));
}

TEST_F(SaveFileTest, GameplayFileFallsBackLikeTheMenuFile) {
    auto gameplayPath = dir / "DataGameplay.dat";
    ASSERT_TRUE(SaveFile::Write(gameplayPath, DataToSaveGameplay{{5, 100}}));
    ASSERT_TRUE(SaveFile::Write(gameplayPath, DataToSaveGameplay{{6, 200}}));
    Overwrite(gameplayPath, EncodeMenu(first));  // a file of the other kind
    auto read = SaveFile::ReadGameplay(gameplayPath);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.source, SaveSource::Backup);
    EXPECT_EQ(read.record->playerScoreData.coin, 100);
}

// A process saving in a loop is killed at random moments; every time, the file or its .bak
// reads as one of the saves it was writing. The child reports each finished save through a
// pipe, and the parent lets it finish zero or one of them before the random delay, so that
// kills fall both inside a child's first save and in later ones. The children go on through
// the versions where the last one stopped, so every version is the newest at some kill.
TEST_F(SaveFileTest, KilledWhileSavingLeavesACompleteSave) {
    const std::vector<DataToSaveMenu> versions = {SampleMenu(3, 1), SampleMenu(40, 2),
                                                  SampleMenu(12, 0)};
    std::set<std::string> valid;
    for (const auto& v : versions) valid.insert(Menu(v));
    ASSERT_TRUE(SaveFile::Write(path, versions[0]));

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> savesBeforeDelay(0, 1);
    std::uniform_int_distribution<int> delayMicroseconds(0, 1500);
    std::set<std::string> seen;
    for (int kill = 0; kill < 200; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(done[0]);
            for (std::size_t i = static_cast<std::size_t>(kill) + 1;; ++i) {
                if (SaveFile::Write(path, versions[i % versions.size()])) {
                    char tick = 1;
                    if (::write(done[1], &tick, 1) != 1) ::_exit(1);
                }
            }
        }
        ::close(done[1]);
        for (int saves = savesBeforeDelay(random); saves > 0; --saves) {
            char tick = 0;
            ASSERT_EQ(::read(done[0], &tick, 1), 1) << "the saving process died";
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(done[0]);
        auto read = SaveFile::ReadMenu(path);
        ASSERT_TRUE(read.record) << "after kill " << kill << ": " << read.error;
        std::string got = Menu(*read.record);
        ASSERT_EQ(valid.count(got), 1u) << "after kill " << kill;
        seen.insert(got);
    }
    EXPECT_EQ(seen.size(), versions.size());
}

}  // namespace
}  // namespace progression::save::testing
