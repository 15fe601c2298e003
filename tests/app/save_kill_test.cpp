// The two save files under kills of the real program: it is killed at random (seeded)
// moments while it buys and upgrades weapons in the shop, saving after each, and leaves a
// level by its pause menu. After the next start both files must read, and together be one
// save the game wrote: the coins left and what the weapons file says was bought add up to
// the coins the run started with. A new weapons file beside an old wallet (or the reverse)
// does not add up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "player/weapon_catalogue.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using progression::save::SaveFile;

constexpr float kStartCoins = 100000;

// The shop session: every light weapon bought and upgraded three times, each step saved
// with the S key; both heavy weapons bought (each purchase saves at once); the shop closed
// (a save); Level01 entered and left by its pause menu (a save of the level's earnings).
std::string Script() {
    std::string events;
    int frame = 5;
    auto add = [&](const char* kind, const char* value, int gap = 3) {
        if (!events.empty()) events += ",\n";
        events += "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": \"" + value + "\"}";
        frame += gap;
    };
    add("tap", "ShopButton", 5);
    for (int weapon = 0; weapon < 4; ++weapon) {
        add("tap", "Light/BuyPanel/BuyButton");
        add("tap", "BuyConfirm/Box/Yes");
        add("key", "S");
        for (int upgrade = 0; upgrade < 3; ++upgrade) {
            add("tap", "Light/UpgradePanel/UpgradeButton");
            add("tap", "UpgradeConfirm/Box/Yes");
            add("key", "S");
        }
        add("tap", "Light/Right");
    }
    for (int weapon = 0; weapon < 2; ++weapon) {
        add("tap", "Heavy/BuyPanel/BuyButton");
        add("tap", "HeavyBuyConfirm/Box/Yes", 4);
        add("tap", "Heavy/Right");
    }
    add("tap", "CloseButton", 5);
    add("tap", "PlayButton", 30);
    add("key", "Escape", 10);
    add("tap", "MainMenuButton", 20);
    return "[\n" + events + "\n]\n";
}

// Coins that the weapons file says were spent: purchase prices of what is bought, and for a
// light weapon at level k whose next upgrade costs P the k upgrades before, each 300 less
// than the next.
float Spent(const progression::DataToSaveMenu& menu) {
    float spent = 0;
    for (const auto& row : menu.shopGunsData) {
        if (row.isUnlocked) spent += row.price;
        const int k = row.weaponUpgradeHolder ? row.weaponUpgradeHolder->level : 0;
        // 300 * (1 + 2 + ... + k): k (k + 1) is even, so the half is exact.
        spent +=
            static_cast<float>(k) * row.upgradePrice - 150.0f * static_cast<float>(k * (k + 1));
    }
    for (const auto& row : menu.heavyShopGunsData) {
        if (row.isUnlocked) spent += row.price;
    }
    return spent;
}

// What the script spends when every purchase and upgrade goes through: each weapon's price
// and, for each light weapon, three upgrades, each 300 dearer than the one before.
float ScriptCost() {
    float cost = 0;
    for (const auto& w : game::WeaponCatalogue::FromAssets(TW_ASSETS_DIR).weapons) {
        if (!w.isUnlocked) cost += w.price;
        if (w.kind == game::WeaponKind::Light) cost += 3 * w.upgradePrice + 300 + 600;
    }
    return cost;
}

void Plant(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "settings.json")
        << R"({"tutCount": 0, "LanguageSelected": 1, "Language": 0})";
    const auto bytes = progression::save::EncodeGameplay({{0, kStartCoins}});
    std::ofstream(data / "DataGameplay.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Starts the program on `data` with the script; returns its process id. Everything the child
// needs is made before the fork: other threads may hold the allocator's lock at that moment.
pid_t Start(const fs::path& data, const fs::path& script, const std::string& frames) {
    std::vector<std::string> args = {TW_PROGRAM,    "--headless", "--debug-keys",
                                     "--frames",    frames,       "--data-dir",
                                     data.string(), "--script",   script.string()};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execve(TW_PROGRAM, argv.data(), envp.data());
    ::_exit(127);
}

int Wait(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

struct Figures {
    std::mutex mutex;
    int kills = 0;
    int mixed = 0;
    int unreadable = 0;
    std::set<float> coinsSeen;
    std::vector<std::string> faults;
};

TEST(SaveKills, KilledAtAnyMomentTheNextStartFindsOnePairTheGameWrote) {
    const fs::path root =
        fs::temp_directory_path() / ("tw-save-kills-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path script = root / "shop.json";
    std::ofstream(script) << Script();
    std::ofstream(root / "none.json") << "[]";

    // One whole run first: it must get through the shop and back, and shows how long it takes.
    const fs::path whole = root / "whole";
    Plant(whole);
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(Start(whole, script, "260")), 0);
    const auto runMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - begin)
                                     .count();
    {
        const auto menu = SaveFile::ReadMenuFile(whole / "DataMenu.dat");
        const auto wallet = SaveFile::ReadGameplayFile(whole / "DataGameplay.dat");
        ASSERT_TRUE(menu.record && wallet.record);
        const float spent = Spent(*menu.record);
        EXPECT_EQ(spent, ScriptCost()) << "the script bought too little";
        EXPECT_EQ(wallet.record->playerScoreData.coin + spent, kStartCoins);
    }

    // Kills in parallel, each worker on its own data folder, at moments spread over the run:
    // one worker a core (two to eight), and the moments stretched where workers share cores.
    constexpr int kKills = 208;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int kWorkers = std::clamp(cores, 2, 8);
    const int kKillsPerWorker = (kKills + kWorkers - 1) / kWorkers;
    const long spread = runMicroseconds * std::max(1, kWorkers / cores);
    Figures figures;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(kWorkers));
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(20270103u + static_cast<unsigned>(w));
            std::uniform_int_distribution<long> delay(0, spread);
            const fs::path data = root / ("worker" + std::to_string(w));
            for (int k = 0; k < kKillsPerWorker; ++k) {
                Plant(data);
                const pid_t child = Start(data, script, "260");
                ::usleep(static_cast<useconds_t>(delay(random)));
                ::kill(child, SIGKILL);
                Wait(child);
                // The next start reads the pair (finishing a cut-off save) and is stopped.
                const int next = Wait(Start(data, root / "none.json", "3"));
                const auto menu = SaveFile::ReadMenuFile(data / "DataMenu.dat");
                const auto wallet = SaveFile::ReadGameplayFile(data / "DataGameplay.dat");
                std::lock_guard lock(figures.mutex);
                ++figures.kills;
                if (next != 0) figures.faults.push_back("the next start failed");
                if (!wallet.record || (menu.exists && !menu.record)) {
                    ++figures.unreadable;
                    figures.faults.push_back(menu.error + wallet.error);
                    continue;
                }
                const float coins = wallet.record->playerScoreData.coin;
                const float spent = menu.record ? Spent(*menu.record) : 0;
                if (coins + spent != kStartCoins) {
                    ++figures.mixed;
                    figures.faults.push_back("coins " + std::to_string(coins) + " beside " +
                                             std::to_string(spent) + " spent");
                }
                figures.coinsSeen.insert(coins);
                if (fs::exists(data / "DataSave.journal")) {
                    figures.faults.push_back("a journal left after the next start");
                }
            }
        });
    }
    for (auto& worker : workers) worker.join();
    std::printf(
        "%d kills over a %ld us run: %d mixed pairs, %d unreadable files, %zu distinct "
        "saves found\n",
        figures.kills, static_cast<long>(runMicroseconds), figures.mixed, figures.unreadable,
        figures.coinsSeen.size());
    EXPECT_EQ(figures.mixed, 0);
    EXPECT_EQ(figures.unreadable, 0);
    for (const std::string& fault : figures.faults) ADD_FAILURE() << fault;
    EXPECT_GT(figures.coinsSeen.size(), 4u) << "the kills fell at too few moments";
    fs::remove_all(root);
}

}  // namespace
}  // namespace app
