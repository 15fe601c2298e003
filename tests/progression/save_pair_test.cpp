// The two save files as one save: the values a save may hold, how a read chooses between the
// files and their backups, what happens to a file that cannot be read, and the journal of a
// save cut off half-way.
#include "progression/save/save_pair.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/storage/stale_temporaries.hpp"
#include "progression/earnings_ledger.hpp"
#include "progression/save/record_bounds.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"
#include "tests/progression/save_rig.hpp"

namespace progression::save {
namespace {

namespace fs = std::filesystem;
using testing::SampleMenu;
using testing::TempDir;

// NaN compares false with every bound, so a check that only asks "below the minimum" or "above the
// maximum" lets it through; the cases pair it with plain out-of-range numbers for that reason.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the table below: change edits a freshly built pair of records, and found is the text
// that the complaint about them must contain.
struct BoundsCase {
    const char* name;
    std::function<void(DataToSaveMenu&, DataToSaveGameplay&)> change;
    const char* found;  // in the line; empty: the records are plausible
};

TEST(RecordBounds, WhatNoSaveHoldsIsNamedAndWhatTheGameWritesIsNot) {
    // The first rows hold values at the edge that must pass: a wallet exactly at kMaxWalletAmount,
    // levels 0 and kMaxUpgradeLevel, and a row with no holder at all. The others each put one
    // value outside its range and expect its field path and printed value.
    const BoundsCase cases[] = {
        {"the sample as it is", [](auto&, auto&) {}, ""},
        {"a full wallet", [](auto&, auto& g) { g.playerScoreData.coin = kMaxWalletAmount; }, ""},
        {"level 0 and the top level",
         [](auto& m, auto&) {
             // Light rows 0 and 1 of the sample share one holder, so a level set through either
             // would show in both. The level cases use rows 2 and 3, which keeps the expected
             // index unambiguous.
             m.shopGunsData[2].weaponUpgradeHolder->level = 0;
             m.heavyShopGunsData[0].HeavyweaponUpgradeHolder->level = kMaxUpgradeLevel;
         },
         ""},
        {"a row without a holder",
         [](auto& m, auto&) { m.shopGunsData[3].weaponUpgradeHolder.reset(); }, ""},
        {"khinkali NaN", [](auto&, auto& g) { g.playerScoreData.khinkali = kNaN; },
         "playerScoreData.khinkali is nan"},
        {"khinkali -1", [](auto&, auto& g) { g.playerScoreData.khinkali = -1; },
         "playerScoreData.khinkali is -1"},
        {"coins NaN", [](auto&, auto& g) { g.playerScoreData.coin = kNaN; },
         "playerScoreData.coin is nan"},
        {"coins 2^31", [](auto&, auto& g) { g.playerScoreData.coin = 2147483648.0f; },
         "playerScoreData.coin is 2.14748e+09"},
        {"coins infinite", [](auto&, auto& g) { g.playerScoreData.coin = kInf; },
         "playerScoreData.coin is inf"},
        {"level INT_MIN",
         [](auto& m, auto&) {
             m.shopGunsData[2].weaponUpgradeHolder->level =
                 std::numeric_limits<std::int32_t>::min();
         },
         "shopGunsData[2].level is -2147483648"},
        {"level INT_MAX",
         [](auto& m, auto&) {
             m.heavyShopGunsData[1].HeavyweaponUpgradeHolder->level =
                 std::numeric_limits<std::int32_t>::max();
         },
         "heavyShopGunsData[1].level is 2147483647"},
        {"level one past the top",
         [](auto& m, auto&) {
             // The expected text says 9, so this row also pins kMaxUpgradeLevel at 8 and has to
             // change along with it.
             m.shopGunsData[3].weaponUpgradeHolder->level = kMaxUpgradeLevel + 1;
         },
         "shopGunsData[3].level is 9"},
        {"price NaN", [](auto& m, auto&) { m.shopGunsData[1].price = kNaN; },
         "shopGunsData[1].price is nan"},
        {"upgrade price negative", [](auto& m, auto&) { m.shopGunsData[0].upgradePrice = -300; },
         "shopGunsData[0].upgradePrice is -300"},
        {"heavy price infinite", [](auto& m, auto&) { m.heavyShopGunsData[0].price = -kInf; },
         "heavyShopGunsData[0].price is -inf"},
        {"carried wallet NaN", [](auto& m, auto&) { m.scoreMenuData.coin = kNaN; },
         "scoreMenuData.coin is nan"},
    };
    for (const BoundsCase& c : cases) {
        // Four light and two heavy rows are the fewest that make the indexes used above valid (3
        // and 1). Both records are built anew for each case, so one change never reaches the next.
        DataToSaveMenu menu = SampleMenu(4, 2);
        DataToSaveGameplay gameplay{{12, 345}};
        c.change(menu, gameplay);
        // ImplausibleValue returns an empty string for a plausible record. Joining both answers
        // means a passing case needs both records accepted, while a failing one may be named by
        // either.
        const std::string why = ImplausibleValue(menu) + ImplausibleValue(gameplay);
        if (std::string(c.found).empty()) {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_NE(why.find(c.found), std::string::npos) << c.name << ": " << why;
        }
    }
}

TEST(RecordBounds, TheWalletStopsWhereAFloatStillCountsEveryCoin) {
    // NaN and negative amounts become 0, anything past the top becomes the top, and an amount
    // within the range keeps its fraction.
    EXPECT_EQ(ClampWalletAmount(kNaN), 0);
    EXPECT_EQ(ClampWalletAmount(-5), 0);
    EXPECT_EQ(ClampWalletAmount(2147483648.0f), kMaxWalletAmount);
    EXPECT_EQ(ClampWalletAmount(1234.5f), 1234.5f);
    // A level's earnings on a nearly full wallet: the total stops at the top, and a save of
    // it is one the next start reads.
    PlayerScoreData totals{0, kMaxWalletAmount - 3};
    // The wallet starts three coins below the top. Paying 2 leaves room for one more, and the
    // payment of 40 through the same ledger must then stop at the top instead of passing it.
    game::EarningsLedger ledger;
    ledger.PayInto(totals, 2, 0);
    EXPECT_EQ(totals.coin, kMaxWalletAmount - 1);
    ledger.PayInto(totals, 40, 0);
    EXPECT_EQ(totals.coin, kMaxWalletAmount);
    EXPECT_EQ(ImplausibleValue(DataToSaveGameplay{totals}), "");
}

// A data folder with some of the four files, each good (a version's record), damaged, or
// absent; what a read gives back and what it leaves on disk.
enum class File { Absent, Damaged, V1, V2 };

// Lays out files with Put and Lay, reads them with ReadPair, and compares the short form that Got
// makes of the result. Each test gets its own folder.
class PairReadTest : public ::testing::Test {
  protected:
    void Put(const fs::path& path, File file, bool menu) {
        // Absent writes nothing but also deletes nothing: a file from an earlier Lay stays, so a
        // test that needs it gone must empty the folder first.
        if (file == File::Absent) return;
        std::ofstream out(path, std::ios::binary);
        if (file == File::Damaged) {
            out << "damaged";
            return;
        }
        // The version number is visible in both files: V1 is one light row and 100 coins, V2 two
        // light rows and 200 coins. "1/100" and "2/200" are therefore whole versions, and "2/100"
        // is a mix of two.
        const int v = file == File::V1 ? 1 : 2;
        const Bytes bytes =
            menu ? EncodeMenu(SampleMenu(static_cast<std::size_t>(v), 1))
                 : EncodeGameplay(DataToSaveGameplay{{0, static_cast<float>(100 * v)}});
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Lay(File menu, File gameplay, File menuBackup, File gameplayBackup) {
        Put(paths.menu, menu, true);
        Put(paths.gameplay, gameplay, false);
        Put(SaveFile::BackupPath(paths.menu), menuBackup, true);
        Put(SaveFile::BackupPath(paths.gameplay), gameplayBackup, false);
    }
    // "rows/coins" of what was read, "-" for a record not read.
    static std::string Got(const PairRead& read) {
        std::string rows = read.menu ? std::to_string(read.menu->shopGunsData.size()) : "-";
        std::string coins =
            read.gameplay ? std::to_string(static_cast<int>(read.gameplay->playerScoreData.coin))
                          : "-";
        return rows + "/" + coins;
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    SavePaths paths = SavePaths::In(dir.Path());
};

TEST_F(PairReadTest, EachFileIsReadOnItsOwnAndTheBackupsOnlyAsAPair) {
    struct Case {
        const char* name;
        File menu, gameplay, menuBackup, gameplayBackup;
        const char* got;
        // None when nothing had to be replaced, FromBackup when a backup stood in, and Lost when a
        // damaged file had no usable replacement.
        Restore restore;
        // How many files end in ".unreadable" after the read. A missing file adds none, and in the
        // row where the menu and its backup are both damaged only one is expected.
        int keptAside;
    };
    using enum File;
    // With a full backup pair, one bad file brings back both old ones: a damaged V2 menu beside a
    // good V2 wallet gives "1/100", giving up the newer 200 coins. With no menu backup there is no
    // pair to go back to, so the wallet's own backup is used beside the current weapons, which
    // gives "2/100".
    const Case cases[] = {
        {"fresh game", Absent, Absent, Absent, Absent, "-/-", Restore::None, 0},
        {"both good", V2, V2, V1, V1, "2/200", Restore::None, 0},
        {"damaged menu, no backups: the wallet still loads", Damaged, V2, Absent, Absent, "-/200",
         Restore::Lost, 1},
        {"damaged wallet, no backups: the weapons still load", V2, Damaged, Absent, Absent, "2/-",
         Restore::Lost, 1},
        {"damaged menu: both backups, never the newer wallet beside the old weapons", Damaged, V2,
         V1, V1, "1/100", Restore::FromBackup, 1},
        {"damaged wallet: both backups", V2, Damaged, V1, V1, "1/100", Restore::FromBackup, 1},
        {"both damaged: both backups", Damaged, Damaged, V1, V1, "1/100", Restore::FromBackup, 2},
        {"damaged menu and a damaged backup pair: the wallet alone", Damaged, V2, Damaged, V1,
         "-/200", Restore::Lost, 1},
        {"damaged wallet, only its own backup", V2, Damaged, Absent, V1, "2/100",
         Restore::FromBackup, 1},
        {"a menu file gone beside its good backup", Absent, V2, V1, V1, "1/100",
         Restore::FromBackup, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put leaves old files in place, so without this a backup or a file kept aside from the
        // previous case would change both the read and the count.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        Lay(c.menu, c.gameplay, c.menuBackup, c.gameplayBackup);
        const PairRead read = ReadPair(paths);
        EXPECT_EQ(Got(read), c.got);
        EXPECT_EQ(read.restore, c.restore);
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            // extension() returns only what follows the last dot, so a numbered name such as
            // ".unreadable1" would not be counted. In an emptied folder the first free name has no
            // number.
            if (entry.path().extension() == ".unreadable") {
                ++aside;
                EXPECT_EQ(fs::file_size(entry.path()), 7u);  // "damaged", as it was
            }
        }
        EXPECT_EQ(aside, c.keptAside);
        // A problem is reported exactly when something was restored or lost. That includes the
        // missing menu with a good backup, where nothing is kept aside.
        EXPECT_EQ(read.problems.size() != 0, c.restore != Restore::None);
        // The next read finds what this one gave back, with nothing more to report: what was
        // restored is the current pair now.
        const PairRead again = ReadPair(paths);
        // This holds for Lost too: the damaged file has been moved away, so the second read finds
        // it absent and gives "-/200" again without a complaint.
        EXPECT_EQ(Got(again), c.got);
        EXPECT_TRUE(again.problems.empty()) << again.problems.front();
    }
}

TEST_F(PairReadTest, AFileKeptAsideIsNeverPushedOutByTheNext) {
    for (int i = 0; i < 3; ++i) {
        // The folder is not emptied between rounds, so each new damaged menu meets the names
        // already taken and has to get the next number.
        Lay(File::Damaged, File::V1, File::Absent, File::Absent);
        ReadPair(paths);
    }
    EXPECT_TRUE(fs::exists(dir / "DataMenu.dat.unreadable"));
    EXPECT_TRUE(fs::exists(dir / "DataMenu.dat.unreadable1"));
    EXPECT_TRUE(fs::exists(dir / "DataMenu.dat.unreadable2"));
}

TEST_F(PairReadTest, ASaveKeepsAsideADamagedFileAndTakesTheBackupsOnlyFromAGoodPair) {
    Lay(File::V1, File::V1, File::Absent, File::Absent);
    std::string error;
    ASSERT_TRUE(
        CommitPair(paths, {EncodeMenu(SampleMenu(2, 1)), EncodeGameplay({{0, 200}})}, &error))
        << error;
    EXPECT_EQ(Got(ReadPair(paths)), "2/200");
    // The first commit replaced a good V1 pair, so that pair, with its one row, is now the backup.
    EXPECT_EQ(SaveFile::ReadMenuFile(SaveFile::BackupPath(paths.menu)).record->shopGunsData.size(),
              1u);
    // The wallet file damaged behind the game's back: the next save keeps it aside, and the
    // backups stay the last good pair.
    Put(paths.gameplay, File::Damaged, false);
    ASSERT_TRUE(CommitPair(paths, {std::nullopt, EncodeGameplay({{0, 300}})}, &error)) << error;
    EXPECT_TRUE(fs::exists(dir / "DataGameplay.dat.unreadable"));
    EXPECT_EQ(Got(ReadPair(paths)), "2/300");  // a wallet-only save keeps the weapons
    // Still 100, not 200: the pair on disk was no longer good when the second save came, so the
    // backups were not renewed from it.
    EXPECT_EQ(SaveFile::ReadGameplayFile(SaveFile::BackupPath(paths.gameplay))
                  .record->playerScoreData.coin,
              100);
}

// A save cut off at each step after its journal is on disk: the next read finishes it.
TEST_F(PairReadTest, AJournalLeftByACutOffSaveIsRolledForward) {
    const PairCommit next{EncodeMenu(SampleMenu(2, 1)), EncodeGameplay({{0, 200}})};
    const Bytes oldMenu = EncodeMenu(SampleMenu(1, 1));
    const Bytes oldGameplay = EncodeGameplay({{0, 100}});
    // The journal carries the old pair and then the new one, in the same order as the four writes
    // below, so it alone is enough to finish the save from any step.
    const Bytes journal = EncodeJournal({oldMenu, oldGameplay, next.menu, next.gameplay});
    auto write = [](const fs::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    // How many of the four file writes (backups first, then the files) were done.
    for (int done = 0; done <= 4; ++done) {
        // With done at 0 only the journal has been written; at 3 the files on disk are a mix, two
        // rows beside 100 coins; at 4 just the removal of the journal is left. All must read as
        // "2/200", with the old pair as the backups.
        SCOPED_TRACE(done);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        Lay(File::V1, File::V1, File::Absent, File::Absent);
        write(paths.journal, journal);
        const fs::path steps[] = {SaveFile::BackupPath(paths.menu),
                                  SaveFile::BackupPath(paths.gameplay), paths.menu, paths.gameplay};
        const Bytes* contents[] = {&oldMenu, &oldGameplay, &*next.menu, &next.gameplay};
        for (int i = 0; i < done; ++i) write(steps[i], *contents[i]);
        const PairRead read = ReadPair(paths);
        EXPECT_EQ(Got(read), "2/200");
        EXPECT_TRUE(read.problems.empty());
        // The journal has to go once it is applied, or a later read would put this version back
        // over newer saves.
        EXPECT_FALSE(fs::exists(paths.journal));
        EXPECT_EQ(SaveFile::ReadMenuFile(steps[0]).record->shopGunsData.size(), 1u);
        EXPECT_EQ(SaveFile::ReadGameplayFile(steps[1]).record->playerScoreData.coin, 100);
    }
    // A journal that is not whole (no save of ours leaves one) is kept aside, and the pair
    // on disk is read as it is.
    std::vector<Bytes> damaged;
    // An empty file, a cut near the start, half of it, and everything but the last byte.
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{5}, journal.size() / 2, journal.size() - 1}) {
        damaged.emplace_back(journal.begin(), journal.begin() + static_cast<long>(cut));
    }
    damaged.push_back(journal);
    damaged.back()[journal.size() / 2] ^= 0x10;  // one bit flipped: the hash tells
    damaged.push_back(journal);
    damaged.back().push_back(0);  // something after its end
    for (const Bytes& bad : damaged) {
        SCOPED_TRACE(bad.size());
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        Lay(File::V1, File::V1, File::Absent, File::Absent);
        write(paths.journal, bad);
        const PairRead read = ReadPair(paths);
        // Nothing from a bad journal may be applied, not even a part that looks whole, so the old
        // pair comes back.
        EXPECT_EQ(Got(read), "1/100");
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_NE(read.problems[0].find("DataSave.journal: not a whole save journal"),
                  std::string::npos);
        EXPECT_TRUE(fs::exists(dir / "DataSave.journal.unreadable"));
    }
}

TEST(StaleTemporaries, OnlyTheGamesOwnLeftoversGo) {
    TempDir dir;
    // Only a listed file name followed by ".tmp-" and exactly six characters counts as a leftover:
    // "short" has five, "a1B2c3x" has seven, and notes.txt is not in the list passed below.
    const char* files[] = {
        "DataMenu.dat.tmp-a1B2c3", "settings.json.tmp-ZZZZZZ", "DataMenu.dat",
        "DataMenu.dat.tmp-short",  "notes.txt.tmp-a1B2c3",     "DataMenu.dat.tmp-a1B2c3x"};
    for (const char* f : files) std::ofstream(dir / f) << "x";
    // The directory and the link both have names of the right form, with six characters at the
    // end, so only their kind can save them.
    fs::create_directory(dir / "DataGameplay.dat.tmp-dir123");
    fs::create_symlink(dir / "notes.txt.tmp-a1B2c3", dir / "DataGameplay.dat.tmp-link12");
    auto removed = engine::RemoveStaleTemporaries(
        dir.Path(), {"DataMenu.dat", "DataGameplay.dat", "settings.json"});
    // Directory entries come in no fixed order, so the result is sorted before it is compared.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<std::string>{"DataMenu.dat.tmp-a1B2c3", "settings.json.tmp-ZZZZZZ"}));
    for (const char* kept : {"DataMenu.dat", "DataMenu.dat.tmp-short", "notes.txt.tmp-a1B2c3",
                             "DataMenu.dat.tmp-a1B2c3x", "DataGameplay.dat.tmp-dir123"}) {
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    }
    // exists() follows a link and would answer for its target, so the link itself is checked with
    // is_symlink().
    EXPECT_TRUE(fs::is_symlink(dir / "DataGameplay.dat.tmp-link12"));
}

}  // namespace
}  // namespace progression::save
