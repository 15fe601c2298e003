// The wave director: the wave timeline, the cooldown, the banners, the boss wave and the end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/level/level_rig.hpp"
#include "tests/player/hero_rig.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::LevelRig;

constexpr float kDt = GameFixture::kFrame;

int Spawns(const engine::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.Lines()) n += line.rfind("RandomedEnemy ", 0) == 0;
    return n;
}

double Now(GameFixture& game) {
    return game.runtime.GetTime().ScaledTime();
}

// Plays waves 1 to 9, killing every enemy as soon as a window has closed, and measures each
// spawn window from the wave's start to the tick in which its timer went below zero.
TEST(WaveDirector, WindowsGrowByHalfASecondUpTo2point2AndBannersCountFromTwo) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.1f, .coolDownTime = 0.5f});
    engine::LogCapture log;

    std::vector<double> windows;
    double waveStart = 0;
    int wavesStarted = 0;
    bool windowOpen = true;
    std::set<std::string> kinds;
    for (int frame = 0; frame < 60 * 120 && director.waveCounter < 10; ++frame) {
        game.Step();
        if (log.Count("Done") > wavesStarted) {
            ++wavesStarted;
            waveStart = Now(game);
            windowOpen = true;
        }
        if (windowOpen && director.spawnTimer < 0) {
            windows.push_back(Now(game) - waveStart);
            windowOpen = false;
        }
        for (engine::SceneObject* enemy : rig.enemies->Children()) {
            EXPECT_EQ(enemy->Position().y, 1.0f);
            EXPECT_EQ(std::abs(enemy->Position().x), 10.0f);
            kinds.insert(enemy->Name());
        }
        if (!windowOpen) rig.KillAll();
    }
    ASSERT_EQ(director.waveCounter, 10);
    const double expected[] = {5, 0.5, 1.0, 1.5, 2.0, 2.2, 2.2, 2.2, 2.2};
    ASSERT_EQ(windows.size(), std::size(expected));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_NEAR(windows[i], expected[i], kDt * 1.01) << "wave " << i + 1;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Grunt", "Brute"}));

    std::vector<engine::TextLabel*> banners = rig.Banners();
    ASSERT_EQ(banners.size(), 9u);
    for (std::size_t i = 0; i < banners.size(); ++i) {
        int wave = static_cast<int>(i) + 2;
        engine::SceneObject& banner = banners[i]->Object();
        EXPECT_EQ(banner.Position(), (engine::Vec3{3, 4, 0}));
        if (wave < 10) {
            EXPECT_EQ(banners[i]->text, "Wave " + std::to_string(wave));
            EXPECT_EQ(banners[i]->color, testing::kBannerColor);
        } else {
            EXPECT_EQ(banners[i]->text, "Wave 10 \n  FINAL ROUND");
            EXPECT_EQ(banners[i]->color, (engine::Color{1, 0, 0, 1}));
        }
    }
}

// The banner is written here, not taken from the scene's tagged twins, so it follows the
// stored language itself: English until one is chosen, Georgian in the Georgian face.
TEST(WaveDirector, TheWaveBannerSpeaksTheChosenLanguage) {
    struct Case {
        int language;
        const char* text;
        engine::FontFace face;
    };
    const Case cases[] = {{1, "Wave 2", engine::FontFace::English},
                          {2, "talRa 2", engine::FontFace::Georgian}};
    for (const Case& c : cases) {
        GameFixture game;
        game.runtime.Settings().SetInt("Language", c.language);
        LevelRig rig(game);
        EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.1f, .coolDownTime = 0.5f});
        for (int frame = 0; frame < 60 * 30 && rig.Banners().empty(); ++frame) {
            game.Step();
            if (director.spawnTimer < 0) rig.KillAll();
        }
        std::vector<engine::TextLabel*> banners = rig.Banners();
        ASSERT_EQ(banners.size(), 1u) << c.text;
        EXPECT_EQ(banners[0]->text, c.text);
        EXPECT_EQ(banners[0]->font, c.face) << c.text;
    }
}

// The banners' place rides on the camera: a banner left at its world point slid across the
// counters and off the side of the screen as the camera followed the hero.
TEST(WaveDirector, TheWaveBannerMovesWithItsPlace) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.1f, .coolDownTime = 0.5f});
    for (int frame = 0; frame < 60 * 30 && rig.Banners().empty(); ++frame) {
        game.Step();
        if (director.spawnTimer < 0) rig.KillAll();
    }
    ASSERT_EQ(rig.Banners().size(), 1u);
    engine::SceneObject& banner = rig.Banners()[0]->Object();
    EXPECT_EQ(banner.Position(), (engine::Vec3{3, 4, 0}));
    rig.wavePos->SetPosition({-7, 5, 0});
    game.Step();
    EXPECT_EQ(banner.Position(), (engine::Vec3{-7, 5, 0}));
}

TEST(WaveDirector, EnemiesPerWaveFollowTheSpawnClock) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.25f, .coolDownTime = 0.5f});
    engine::LogCapture log;
    std::vector<int> perWave;
    int before = 0;
    int waves = 0;
    while (director.waveCounter < 7 && Now(game) < 120) {
        game.Step();
        if (director.spawnTimer < 0) rig.KillAll();
        if (log.Count("Done") > waves) {
            ++waves;
            int total = Spawns(log);
            perWave.push_back(total - before);
            before = total;
        }
    }
    // Clock ticks every 0.25 s inside windows of 5, 0.5, 1, 1.5, 2 and 2.2 s.
    const int expected[] = {20, 2, 4, 6, 8, 9};
    ASSERT_EQ(perWave.size(), std::size(expected));
    for (std::size_t i = 0; i < perWave.size(); ++i) {
        EXPECT_NEAR(perWave[i], expected[i], 1) << "wave " << i + 1;
    }
}

// Walkers with no hero to walk to stay where they come: each next one comes beside those on
// the point, a body width either way, nearest first, and on the point once all are held.
TEST(WaveDirector, AnEnemyComingOntoAHeldSpawnPointStepsAside) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.spawnDelay = 0.25f, .spawnTimer = 1.6f});
    AddBlock(*game.runtime.ActiveScene(), "Floor", 0, 0.05f, 60, 1);  // under their feet
    director.enemyPrefabs = {&game.runtime.GetTemplate("Walker")};
    director.spawners = {director.spawners.front()};  // at (-10, 1)
    std::vector<float> xs;                            // where each one came, in the frame it came
    for (int frame = 0; frame < 120 && xs.size() < 6; ++frame) {
        game.Step();
        const auto& children = rig.enemies->Children();
        if (children.size() > xs.size()) xs.push_back(children.back()->Position().x);
    }
    ASSERT_EQ(xs.size(), 6u);
    const float w = 0.8f * 1.05f;  // the walker's width and the gap between places
    const float expected[] = {-10, -10 + w, -10 - w, -10 + 2 * w, -10 - 2 * w, -10};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 0.05f) << i;
}

TEST(WaveDirector, LivingEnemiesHoldTheCooldownBack) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director =
        rig.Build({.spawnDelay = 0.5f, .coolDownTime = 3, .spawnTimer = 1.2f});
    engine::LogCapture log;
    game.StepSeconds(6);
    ASSERT_GT(rig.ActiveEnemies(), 1);
    EXPECT_FALSE(rig.cooldownPanel->ActiveSelf());
    EXPECT_FALSE(director.shopAvaible);
    EXPECT_EQ(rig.countDown->text, "");
    EXPECT_EQ(log.Count("Done"), 0);

    // One survivor is enough to hold it.
    engine::SceneObject* last = rig.enemies->Children().back();
    rig.KillAll();
    last->SetActive(true);
    game.StepSeconds(2);
    EXPECT_FALSE(rig.cooldownPanel->ActiveSelf());

    // Children of an inactive enemy are not looked at.
    game.Scene().CreateObject("Gun", last);
    last->SetActive(false);
    game.Step();
    EXPECT_TRUE(rig.cooldownPanel->ActiveSelf());
    EXPECT_TRUE(director.shopAvaible);
    EXPECT_EQ(rig.countDown->text, "3");
    game.StepSeconds(3.1f);
    EXPECT_EQ(log.Count("Done"), 1);
    EXPECT_EQ(director.waveCounter, 2);
}

// The director keeps the container it found; when that one goes (destroyed, hidden, renamed)
// the next "Enemies" is found and both spawning and the cooldown look there.
TEST(WaveDirector, ANewEnemiesContainerIsFoundOnceTheOldOneGoes) {
    struct Case {
        const char* how;
        void (*retire)(engine::Scene& scene, engine::SceneObject& old);
    };
    const Case cases[] = {
        {"destroyed", [](engine::Scene& scene, engine::SceneObject& old) { scene.Destroy(&old); }},
        {"hidden", [](engine::Scene&, engine::SceneObject& old) { old.SetActive(false); }},
        {"renamed", [](engine::Scene&, engine::SceneObject& old) { old.SetName("Retired"); }},
    };
    for (const Case& c : cases) {
        GameFixture game;
        LevelRig rig(game);
        // Spawns at 0.5, 1.0 and 1.5 s; the window closes at 1.6 s.
        EnemySpawnerScript& director =
            rig.Build({.spawnDelay = 0.5f, .coolDownTime = 3, .spawnTimer = 1.6f});
        game.StepSeconds(0.7f);
        ASSERT_EQ(rig.ActiveEnemies(), 1) << c.how;
        engine::SceneObject* old = rig.enemies;
        c.retire(game.Scene(), *old);
        game.Step();  // a destroy is done at the end of the frame
        engine::SceneObject* fresh = game.Scene().CreateObject("Enemies");
        rig.enemies = fresh;
        game.StepSeconds(1);
        EXPECT_EQ(rig.ActiveEnemies(), 2) << c.how << ": new enemies go under the new one";
        // Its living enemies hold the cooldown back; once they are gone it runs.
        game.StepSeconds(1);
        EXPECT_FALSE(rig.cooldownPanel->ActiveSelf()) << c.how;
        rig.KillAll();
        game.Step();
        EXPECT_TRUE(rig.cooldownPanel->ActiveSelf()) << c.how;
        EXPECT_TRUE(director.shopAvaible) << c.how;
    }
}

// With quarter-second frames the remaining cooldown passes exact halves, which round to the
// even neighbour; a remainder just below zero still reads 0.
TEST(WaveDirector, CountdownRoundsHalvesToEvenAndTheShopClosesAtTheEnd) {
    GameFixture game;
    LevelRig rig(game);
    // The first frame closes the window (the timer was 0); the first clock tick, at 10 s,
    // ends the wave, and the next one comes long after the cooldown.
    EnemySpawnerScript& director =
        rig.Build({.spawnDelay = 10, .coolDownTime = 3, .spawnTimer = 0});
    engine::LogCapture log;
    const float frame = 0.25f;
    game.StepSeconds(10, frame);
    ASSERT_EQ(Spawns(log), 0);
    ASSERT_FALSE(rig.cooldownPanel->ActiveSelf());
    game.Step(1, frame);
    ASSERT_FALSE(rig.cooldownPanel->ActiveSelf());

    const char* expected[] = {"3", "2", "2", "2", "2", "2", "1", "1", "1", "0", "0", "0", "0"};
    for (const char* text : expected) {
        game.Step(1, frame);
        EXPECT_EQ(rig.countDown->text, text);
        EXPECT_TRUE(rig.cooldownPanel->ActiveSelf());
        EXPECT_TRUE(director.shopAvaible);
    }

    game.Step(1, frame);  // the cooldown ends: no more shop
    EXPECT_FALSE(director.shopAvaible);
    EXPECT_TRUE(rig.cooldownPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Done"), 0);

    game.Step(1, frame);  // one tick later the panel goes and wave 2 begins
    EXPECT_FALSE(rig.cooldownPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Done"), 1);
    EXPECT_EQ(director.waveCounter, 2);
    EXPECT_FLOAT_EQ(director.spawnTimer, 0.5f - 0.25f);  // the rest of the first window
}

// A player still choosing in the inventory when the countdown runs out is not thrown out
// of it: the break waits at 0 until he closes the inventory, and the wave comes after.
TEST(WaveDirector, TheBreakWaitsAtZeroWhileTheInventoryIsOpen) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director =
        rig.Build({.spawnDelay = 10, .coolDownTime = 3, .spawnTimer = 0});
    engine::LogCapture log;
    const float frame = 0.25f;
    game.StepSeconds(10, frame);
    game.Step(3, frame);  // 2.5 s of the break left
    ASSERT_EQ(rig.countDown->text, "2");

    rig.inventoryPanel->SetActive(true);  // the house opened it
    game.Step(4, frame);
    EXPECT_EQ(rig.countDown->text, "2");  // 1.5 left: it still counts down
    game.StepSeconds(60, frame);
    EXPECT_EQ(rig.countDown->text, "0");
    EXPECT_TRUE(rig.cooldownPanel->ActiveSelf());
    EXPECT_TRUE(rig.inventoryPanel->ActiveSelf());
    EXPECT_TRUE(director.shopAvaible);
    EXPECT_TRUE(director.BreakRunning());
    EXPECT_EQ(log.Count("Done"), 0);

    rig.inventoryPanel->SetActive(false);  // closed: the break ends as it would have
    game.Step(2, frame);
    EXPECT_EQ(log.Count("Done"), 0);
    EXPECT_FALSE(director.shopAvaible);
    game.Step(1, frame);
    EXPECT_EQ(log.Count("Done"), 1);
    EXPECT_EQ(director.waveCounter, 2);
}

TEST(WaveDirector, NoCooldownAtAllStartsWaveTwoOnTheFirstTick) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director = rig.Build({.coolDownTime = 0});
    engine::LogCapture log;
    game.Step();
    EXPECT_EQ(log.Count("Done"), 1);
    EXPECT_EQ(director.waveCounter, 2);
    EXPECT_FLOAT_EQ(director.spawnTimer, 2.2f);  // 5 less a frame, plus 0.5, capped
}

TEST(WaveDirector, WaveTenBringsOneEnemyThenTheBossAndTheLevelEndsWhenAllAreGone) {
    GameFixture game;
    LevelRig rig(game);
    EnemySpawnerScript& director =
        rig.Build({.spawnDelay = 0.1f, .coolDownTime = 0.5f, .spawnTimer = 0.3f, .waveCounter = 9});
    engine::LogCapture log;
    while (log.Count("Done") == 0 && Now(game) < 10) {
        game.Step();
        if (director.spawnTimer < 0) rig.KillAll();
    }
    ASSERT_EQ(director.waveCounter, 10);
    int spawnsBefore = Spawns(log);
    while (director.waveCounter == 10 && Now(game) < 20) game.Step();
    ASSERT_EQ(director.waveCounter, 11);
    EXPECT_EQ(Spawns(log), spawnsBefore + 1);
    EXPECT_EQ(rig.ActiveEnemies("Gangsta"), 1);
    ASSERT_EQ(rig.ActiveEnemies("BOSS"), 1);
    engine::SceneObject* boss = game.Scene().FindByTag("BOSS");
    EXPECT_EQ(boss->Parent(), rig.enemies);
    EXPECT_EQ(boss->Position(), (engine::Vec3{0, 6, 0}));
    EXPECT_TRUE(rig.bossPanel->ActiveSelf());
    EXPECT_TRUE(director.shopAvaible);

    // Nothing more comes, and the boss panel goes 5 s after the boss came, not to stand over
    // the fight.
    game.StepSeconds(4.9f);
    EXPECT_TRUE(rig.bossPanel->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(rig.bossPanel->ActiveSelf());
    game.StepSeconds(15);
    EXPECT_EQ(Spawns(log), spawnsBefore + 1);
    EXPECT_EQ(log.Count("Done"), 1);
    EXPECT_EQ(rig.ActiveEnemies(), 2);

    // The boss alone down is not the end.
    rig.KillAll("BOSS");
    game.StepSeconds(6);
    EXPECT_FALSE(rig.reminderPanel->ActiveSelf());
    EXPECT_TRUE(director.Work);

    rig.bossPanel->SetActive(true);  // shown again: the end hides it
    rig.KillAll();
    game.StepSeconds(4.9f);
    EXPECT_FALSE(rig.reminderPanel->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_TRUE(rig.reminderPanel->ActiveSelf());
    EXPECT_FALSE(rig.bossPanel->ActiveSelf());
    EXPECT_FALSE(rig.completePanel->ActiveSelf());  // the house shows that one
    EXPECT_FALSE(director.Work);
    EXPECT_TRUE(director.shopAvaible);

    float timer = director.spawnTimer;
    game.StepSeconds(2);
    EXPECT_EQ(director.spawnTimer, timer);  // no frame-tick logic any more
    EXPECT_EQ(Spawns(log), spawnsBefore + 1);
}

}  // namespace
}  // namespace game::testing
