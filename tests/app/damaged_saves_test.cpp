// Damaged, implausible and hostile save files through the real program, played by the bot
// from a level or from the menu until it has saved several times: no crash, no locked game,
// the good file's progress kept, the bad file kept aside as it was, and a line naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"
#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using progression::save::EncodeGameplay;
using progression::save::EncodeMenu;
using progression::save::SaveFile;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kRich = 1000000;  // more than the bot can spend in one run
constexpr float kBanked = 258;    // khinkali: every level open
// The bot shops in the menu: the whole catalogue with every upgrade costs less than this, and
// a wallet that lost its file starts far below kRich less this.
constexpr float kAtMostSpent = 100000;

// A menu record as the game writes one: the four light and two heavy weapons, the AK-47
// bought and upgraded once.
progression::DataToSaveMenu Menu(int akLevel = 1, float upgradePrice = 600) {
    progression::DataToSaveMenu menu;
    const std::pair<const char*, float> light[] = {
        {"AK-47", 1500}, {"M16A4", 2500}, {"Shotgun", 2000}, {"Pistol", 0}};
    for (const auto& [name, price] : light) {
        progression::ShopGunsData row;
        row.name = name;
        row.price = price;
        row.isUnlocked = row.name == "AK-47" || row.name == "Pistol";
        row.upgradePrice = 300;
        menu.shopGunsData.push_back(row);
    }
    menu.shopGunsData[0].weaponUpgradeHolder->level = akLevel;
    menu.shopGunsData[0].upgradePrice = upgradePrice;
    for (const char* name : {"RPG", "M32"}) {
        progression::HeavyShopGunsData row;
        row.name = name;
        row.price = 5000;
        menu.heavyShopGunsData.push_back(row);
    }
    return menu;
}

Bytes Wallet(float coin, float khinkali) {
    return EncodeGameplay(progression::DataToSaveGameplay{{khinkali, coin}});
}

Bytes Cut(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

struct SaveCase {
    std::string name;
    std::map<std::string, Bytes> files;  // in the data folder
    bool fromMenu;                       // else from Level01
    std::string line;                    // a piece of the warning naming the file
    std::vector<std::string> keptAside;  // files found again under "<name>.unreadable"
    float goodCoins;                     // the wallet read (less what the bot spends)
    float minKhinkali;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<SaveCase> Cases() {
    const Bytes menu = EncodeMenu(Menu());
    const Bytes rich = Wallet(kRich, kBanked);
    const Bytes backupMenu = EncodeMenu(Menu(0, 300));
    const Bytes backupWallet = Wallet(kRich - 600, kBanked);
    auto withBackups = [&](std::map<std::string, Bytes> files) {
        files.emplace("DataMenu.dat.bak", backupMenu);
        files.emplace("DataGameplay.dat.bak", backupWallet);
        return files;
    };
    const float restored = kRich - 600;
    return {
        {"MenuCutShortNoBackup",
         {{"DataMenu.dat", Cut(menu)}, {"DataGameplay.dat", rich}},
         false,
         "DataMenu.dat cannot be read",
         {"DataMenu.dat"},
         kRich,
         kBanked},
        {"MenuEmptyNoBackupFromTheMenu",
         {{"DataMenu.dat", {}}, {"DataGameplay.dat", rich}},
         true,
         "DataMenu.dat cannot be read",
         {"DataMenu.dat"},
         kRich,
         kBanked},
        {"MenuNotASaveWithBackups",
         withBackups({{"DataMenu.dat", Text("not a save")}, {"DataGameplay.dat", rich}}),
         false,
         "progress restored from DataMenu.dat.bak and DataGameplay.dat.bak",
         {"DataMenu.dat"},
         restored,
         kBanked},
        {"WalletCutShortWithBackupsFromTheMenu",
         withBackups({{"DataMenu.dat", menu}, {"DataGameplay.dat", Cut(rich)}}),
         true,
         "DataGameplay.dat cannot be read",
         {"DataGameplay.dat"},
         restored,
         kBanked},
        {"BothDamagedWithBackups",
         withBackups({{"DataMenu.dat", Cut(menu)}, {"DataGameplay.dat", Text("x")}}),
         false,
         "DataGameplay.dat cannot be read",
         {"DataMenu.dat", "DataGameplay.dat"},
         restored,
         kBanked},
        {"KhinkaliNaNNoBackupFromTheMenu",
         {{"DataMenu.dat", menu}, {"DataGameplay.dat", Wallet(500, kNaN)}},
         true,
         "playerScoreData.khinkali is nan",
         {"DataGameplay.dat"},
         0,
         0},
        {"KhinkaliMinusOneWithBackups",
         withBackups({{"DataMenu.dat", menu}, {"DataGameplay.dat", Wallet(kRich, -1)}}),
         true,
         "playerScoreData.khinkali is -1",
         {"DataGameplay.dat"},
         restored,
         kBanked},
        {"CoinsNaNNoBackup",
         {{"DataMenu.dat", menu}, {"DataGameplay.dat", Wallet(kNaN, kBanked)}},
         false,
         "playerScoreData.coin is nan",
         {"DataGameplay.dat"},
         0,
         0},
        {"CoinsOf2To31WithBackups",
         withBackups({{"DataMenu.dat", menu}, {"DataGameplay.dat", Wallet(2147483648.0f, 1)}}),
         false,
         "playerScoreData.coin is 2.14748e+09",
         {"DataGameplay.dat"},
         restored,
         kBanked},
        {"UpgradeLevelIntMaxWithBackups",
         withBackups({{"DataMenu.dat", EncodeMenu(Menu(std::numeric_limits<std::int32_t>::max()))},
                      {"DataGameplay.dat", rich}}),
         false,
         "shopGunsData[0].level is 2147483647",
         {"DataMenu.dat"},
         restored,
         kBanked},
        {"NegativeUpgradePriceNoBackupFromTheMenu",
         {{"DataMenu.dat", EncodeMenu(Menu(1, -600))}, {"DataGameplay.dat", rich}},
         true,
         "shopGunsData[0].upgradePrice is -600",
         {"DataMenu.dat"},
         kRich,
         kBanked},
        {"MenuOfFiveMegabytes",
         {{"DataMenu.dat", Bytes(5u << 20, 0)}, {"DataGameplay.dat", rich}},
         false,
         "DataMenu.dat cannot be read (DataMenu.dat: cannot be read (or larger than",
         {"DataMenu.dat"},
         kRich,
         kBanked},
        {"GarbageJournal",
         {{"DataMenu.dat", menu},
          {"DataGameplay.dat", rich},
          {"DataSave.journal", Text("TWSAVEJ1?")}},
         false,
         "DataSave.journal: not a whole save journal",
         {"DataSave.journal"},
         kRich,
         kBanked},
    };
}

class DamagedSaves : public ::testing::TestWithParam<SaveCase> {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tw-saves-" + GetParam().name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Bytes Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST_P(DamagedSaves, NeverCrashOrLockAndTheGoodProgressIsKept) {
    const SaveCase& c = GetParam();
    const fs::path data = root_ / "data";
    // A player who closed the tutorial before.
    std::ofstream(data / "settings.json") << R"({"tutCount": 0})";
    for (const auto& [name, bytes] : c.files) {
        std::ofstream(data / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Leftovers of a run killed while writing: removed at start.
    std::ofstream(data / "DataMenu.dat.tmp-Ab12Cd") << "half";
    std::ofstream(data / "settings.json.tmp-x9Y8z7") << "half";

    const fs::path log = root_ / "log.txt";
    const ProgramResult run =
        RunProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                   "--headless --autoplay --seed 1 --seconds 450 " +
                       std::string(c.fromMenu ? "" : "--scene Level01 ") + "--data-dir '" +
                       data.string() + "' --log '" + log.string() + "'");
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.status, 0) << testing::PrintToString(run.errorLines);

    const std::vector<std::string> lines = Lines(log);
    auto count = [&lines](const std::string& piece) {
        return std::count_if(lines.begin(), lines.end(), [&piece](const std::string& line) {
            return line.find(piece) != std::string::npos;
        });
    };
    EXPECT_EQ(count(c.line), 1) << "no single line with: " << c.line;
    EXPECT_EQ(count("Removed DataMenu.dat.tmp-Ab12Cd"), 1);
    EXPECT_EQ(count("Removed settings.json.tmp-x9Y8z7"), 1);
    EXPECT_FALSE(fs::exists(data / "DataMenu.dat.tmp-Ab12Cd"));
    // Not locked: the menu opens a level (from a level, one more after it).
    EXPECT_GE(count("Autoplay: Level0"), c.fromMenu ? 1 : 2) << "the menu opened no level";
    EXPECT_GE(count("Saved"), 2);
    EXPECT_EQ(count("Progress could not be saved"), 0);

    for (const std::string& name : c.keptAside) {
        EXPECT_EQ(Contents(data / (name + ".unreadable")), c.files.at(name)) << name;
    }
    // Both files read at the end, with the good progress and what the bot earned on it.
    const auto menu = SaveFile::ReadMenuFile(data / "DataMenu.dat");
    const auto wallet = SaveFile::ReadGameplayFile(data / "DataGameplay.dat");
    ASSERT_TRUE(menu.record) << menu.error;
    ASSERT_TRUE(wallet.record) << wallet.error;
    EXPECT_GE(wallet.record->playerScoreData.coin, c.goodCoins - kAtMostSpent);
    EXPECT_GE(wallet.record->playerScoreData.khinkali, c.minKhinkali);
    EXPECT_FALSE(fs::exists(data / "DataSave.journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaves, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace app
