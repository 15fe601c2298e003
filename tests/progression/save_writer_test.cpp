// The save writer's thread: saves land in order, the newest wins, failures come back to the
// main thread, and a program killed in the middle of a save leaves a complete file.
#include "progression/save_writer.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::EncodeGameplay;
using progression::save::EncodeMenu;
using progression::save::SaveFile;
using progression::save::testing::SampleMenu;
using progression::save::testing::TempDir;

// A save's bytes as a key of a std::set. A set of byte vectors would do, but GCC 12 at -O3
// takes the inlined ordering of two vectors for a read of more than any object can hold
// (-Wstringop-overread), which stops a Release build with warnings as errors.
std::string Bytes(const std::vector<std::uint8_t>& encoded) {
    return {encoded.begin(), encoded.end()};
}

std::vector<std::uint8_t> Totals(float coin) {
    return EncodeGameplay(progression::DataToSaveGameplay{{0, coin}});
}

TEST(SaveWriter, TheLastSaveOfAFileIsWhatStaysAndFailuresAreHandedBack) {
    TempDir dir;
    SaveWriter writer;
    for (int coin = 1; coin <= 50; ++coin) {
        writer.Write(dir / "DataGameplay.dat", SaveKind::Gameplay,
                     Totals(static_cast<float>(coin)));
    }
    writer.Write(dir / "missing" / "DataGameplay.dat", SaveKind::Gameplay, Totals(1));
    writer.WaitIdle();
    auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->playerScoreData.coin, 50);
    EXPECT_EQ(writer.TakeFailures().size(), 1u);
    EXPECT_TRUE(writer.TakeFailures().empty());
}

TEST(SaveWriter, WhatIsQueuedIsWrittenBeforeTheWriterGoes) {
    TempDir dir;
    {
        SaveWriter writer;
        writer.Write(dir / "DataMenu.dat", SaveKind::Menu, EncodeMenu(SampleMenu(4, 2)));
    }
    EXPECT_TRUE(SaveFile::ReadMenu(dir / "DataMenu.dat").record);
}

TEST(SaveWriter, WithoutAThreadEachWriteIsDoneInTheCaller) {
    TempDir dir;
    SaveWriter writer(/*ownThread=*/false);
    writer.Write(dir / "DataGameplay.dat", SaveKind::Gameplay, Totals(9));
    auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");  // no waiting
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->playerScoreData.coin, 9);
    writer.Write(dir / "missing" / "DataGameplay.dat", SaveKind::Gameplay, Totals(1));
    EXPECT_EQ(writer.TakeFailures().size(), 1u);
}

// A child process saves through its own writer thread, version after version, and is
// killed at a random moment; the file is then always one complete version. The child reports
// each finished save through a pipe and the parent lets it finish zero or one of them before
// the random delay: on a slow machine (the sanitizer build, a loaded one) a delay alone may
// end every child before its first save, and no kill would then fall after a save at all.
TEST(SaveWriter, KilledDuringASaveLeavesTheOldFileOrTheNewOne) {
    TempDir dir;
    const auto path = dir / "DataMenu.dat";
    const std::vector<progression::DataToSaveMenu> versions = {SampleMenu(3, 1), SampleMenu(40, 2),
                                                               SampleMenu(12, 0)};
    std::set<std::string> valid;
    for (const auto& v : versions) valid.insert(Bytes(EncodeMenu(v)));
    ASSERT_TRUE(SaveFile::Write(path, versions[0]));

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> savesBeforeDelay(0, 1);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    std::set<std::string> seen;
    for (int kill = 0; kill < 100; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(done[0]);
            SaveWriter writer;
            for (std::size_t i = static_cast<std::size_t>(kill) + 1;; ++i) {
                writer.Write(path, SaveKind::Menu, EncodeMenu(versions[i % versions.size()]));
                writer.WaitIdle();
                char tick = 1;
                if (::write(done[1], &tick, 1) != 1) ::_exit(1);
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
        const std::string got = Bytes(EncodeMenu(*read.record));
        ASSERT_EQ(valid.count(got), 1u) << "after kill " << kill;
        seen.insert(got);
    }
    EXPECT_GT(seen.size(), 1u);  // kills fell after different saves
}

}  // namespace
}  // namespace game::testing
