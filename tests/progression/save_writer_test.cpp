// The save writer's thread: saves land in order, the newest wins, every outcome comes back
// to the main thread, and a program killed in the middle of a save leaves one whole pair.
#include "progression/save_writer.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"
#include "progression/save/save_pair.hpp"
#include "tests/progression/save_rig.hpp"

namespace game::testing {
namespace {

using progression::save::CommitPair;
using progression::save::EncodeGameplay;
using progression::save::EncodeMenu;
using progression::save::SaveFile;
using progression::save::testing::SampleMenu;
using progression::save::testing::TempDir;

using progression::save::PairCommit;
using progression::save::SavePaths;

std::vector<std::uint8_t> Totals(float coin) {
    return EncodeGameplay(progression::DataToSaveGameplay{{0, coin}});
}

PairCommit WalletOnly(float coin) {
    return {std::nullopt, Totals(coin)};
}

TEST(SaveWriter, TheLastSaveIsWhatStaysAndEverySaveHasItsOutcome) {
    TempDir dir;
    SaveWriter writer;
    for (int coin = 1; coin <= 50; ++coin) {
        writer.Write(SavePaths::In(dir.Path()), WalletOnly(static_cast<float>(coin)));
    }
    writer.Write(SavePaths::In(dir / "missing"), WalletOnly(1));
    writer.WaitIdle();
    auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->playerScoreData.coin, 50);
    const auto outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 51u);  // one each, however many were written as one
    for (std::size_t i = 0; i < 50; ++i) EXPECT_TRUE(outcomes[i].durable) << i;
    EXPECT_FALSE(outcomes[50].durable);
    EXPECT_NE(outcomes[50].error, "");
    EXPECT_TRUE(writer.TakeOutcomes().empty());
}

TEST(SaveWriter, WhatIsQueuedIsWrittenBeforeTheWriterGoes) {
    TempDir dir;
    {
        SaveWriter writer;
        writer.Write(SavePaths::In(dir.Path()), {EncodeMenu(SampleMenu(4, 2)), Totals(3)});
    }
    EXPECT_TRUE(SaveFile::ReadMenu(dir / "DataMenu.dat").record);
    EXPECT_TRUE(SaveFile::ReadGameplay(dir / "DataGameplay.dat").record);
}

TEST(SaveWriter, WithoutAThreadEachWriteIsDoneInTheCaller) {
    TempDir dir;
    SaveWriter writer(/*ownThread=*/false);
    writer.Write(SavePaths::In(dir.Path()), WalletOnly(9));
    auto read = SaveFile::ReadGameplay(dir / "DataGameplay.dat");  // no waiting
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->playerScoreData.coin, 9);
    writer.Write(SavePaths::In(dir / "missing"), WalletOnly(1));
    const auto outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].durable);
    EXPECT_FALSE(outcomes[1].durable);
}

// The pair as one save, under kills. A child process saves through its own writer thread,
// version after version, as a player would: a purchase in the menu (both files) and then a
// level exit (the wallet alone, the weapons kept), and is killed at a random moment. Version
// v has v weapons' worth of rows and v * 10 coins after its purchase, v * 10 + 5 after its
// level, so any mix of two versions shows. After each kill the next start's read must find
// both files readable and one pair the game wrote, and so must the backup pair. The child
// reports each finished save through a pipe and the parent lets it finish zero to two of them
// before the random delay: on a slow machine (the sanitizer build, a loaded one) a delay
// alone may end every child before its first save.
struct PairState {
    std::size_t rows;
    float coin;
};

std::optional<PairState> StateOf(const std::optional<progression::DataToSaveMenu>& menu,
                                 const std::optional<progression::DataToSaveGameplay>& gameplay) {
    if (!menu || !gameplay) return std::nullopt;
    return PairState{menu->shopGunsData.size(), gameplay->playerScoreData.coin};
}

bool OneVersion(const PairState& s) {
    const float bought = static_cast<float>(s.rows) * 10;
    return s.coin == bought || s.coin == bought + 5;
}

TEST(SaveWriter, KilledAtAnyMomentTheFilesAreOnePairTheGameWrote) {
    TempDir dir;
    const SavePaths paths = SavePaths::In(dir.Path());
    std::string error;
    ASSERT_TRUE(CommitPair(paths, {EncodeMenu(SampleMenu(1, 1)), Totals(10)}, &error)) << error;

    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> savesBeforeDelay(0, 2);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    std::set<std::pair<std::size_t, float>> seen;
    constexpr int kKills = 240;
    int mixed = 0;
    int unreadable = 0;
    int restoredFromBackups = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(done[0]);
            SaveWriter writer;
            for (int step = 0;; ++step) {
                const int version = 1 + (kill + step / 2) % 12;
                const float bought = static_cast<float>(version) * 10;
                if (step % 2 == 0) {
                    writer.Write(paths, {EncodeMenu(SampleMenu(version, 1)), Totals(bought)});
                } else {
                    writer.Write(paths, WalletOnly(bought + 5));
                }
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

        const auto read = progression::save::ReadPair(paths);
        if (!read.problems.empty()) ++unreadable;
        if (read.restore != progression::save::Restore::None) ++restoredFromBackups;
        const auto state = StateOf(read.menu, read.gameplay);
        ASSERT_TRUE(state) << "after kill " << kill;
        if (!OneVersion(*state)) ++mixed;
        seen.insert({state->rows, state->coin});
        // The files themselves, as another tool would read them, and the backups too.
        const auto onDisk = StateOf(SaveFile::ReadMenuFile(paths.menu).record,
                                    SaveFile::ReadGameplayFile(paths.gameplay).record);
        ASSERT_TRUE(onDisk) << "after kill " << kill;
        EXPECT_TRUE(OneVersion(*onDisk)) << "after kill " << kill;
        const auto backups =
            StateOf(SaveFile::ReadMenuFile(SaveFile::BackupPath(paths.menu)).record,
                    SaveFile::ReadGameplayFile(SaveFile::BackupPath(paths.gameplay)).record);
        if (backups) {
            EXPECT_TRUE(OneVersion(*backups)) << "backups after kill " << kill;
        }
        EXPECT_FALSE(std::filesystem::exists(paths.journal)) << "after kill " << kill;
    }
    std::printf(
        "%d kills: %d mixed pairs, %d reads that found a file they could not read, "
        "%d restored from backups, %zu distinct pairs\n",
        kKills, mixed, unreadable, restoredFromBackups, seen.size());
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(restoredFromBackups, 0);
    EXPECT_GT(seen.size(), 10u);  // kills fell after different saves
}

}  // namespace
}  // namespace game::testing
