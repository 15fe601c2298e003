// The hero's score: the counters, the earnings lines of the panels, DoubleUp, the reminder,
// and the rounded totals of PlayerStats.
#include <gtest/gtest.h>

#include "engine/ui/number_format.hpp"
#include "engine/ui/text_label.hpp"
#include "level/house_script.hpp"
#include "player/player_stats.hpp"
#include "tests/support/combat_rig.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

engine::TextLabel* Label(engine::Scene& scene, const std::string& name,
                         engine::SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<engine::TextLabel>();
}

// Members are built in declaration order: the rig before the objects in its scene, and diePanel
// before the two labels parented to it.
struct Score : ::testing::Test {
    GameFixture game;
    CombatRig rig{game};
    engine::TextLabel* coinCount = Label(rig.scene, "CoinCount");
    engine::TextLabel* khinkaliCount = Label(rig.scene, "KhinkaliCount");
    engine::SceneObject* diePanel = rig.scene.CreateObject("DiePanel");
    engine::TextLabel* dieKhinkali = Label(rig.scene, "DieKhinkali", diePanel);
    engine::TextLabel* dieCoin = Label(rig.scene, "DieCoin", diePanel);
    engine::SceneObject* reminder = rig.scene.CreateObject("Reminder");
    HouseScript* house = rig.scene.CreateObject("House")->AddComponent<HouseScript>();
    PlayerScore* score = nullptr;

    void SetUp() override {
        // Panel and reminder are hidden before the hero exists, so whatever shows later was opened
        // by a test or by the score.
        diePanel->SetActive(false);
        reminder->SetActive(false);
        score = rig.Hero({0, 0}).hero->GetComponent<PlayerScore>();
        score->diePanel = diePanel;
        score->DkhinkaliText = dieKhinkali;
        score->DcoinText = dieCoin;
        score->reminder = reminder;
        game.Step();
    }
};

// Earnings are the coins plus what the house has received: 7 and 3 become 14 and 6. The 4 still
// carried stay out of it. Labels are written on a frame tick, so each change needs a Step before
// it is checked.
TEST_F(Score, TheDiePanelShowsTheLevelsEarningsAndDoubleUpDoublesThem) {
    score->coin = 7;
    house->khinkaliCounter = 3;  // delivered to the house
    score->khinkali = 4;         // carried: not earnings, and not doubled
    game.Step();
    EXPECT_EQ(coinCount->text, "7");
    EXPECT_EQ(khinkaliCount->text, "4");
    EXPECT_EQ(dieCoin->text, "");  // panel closed: lines untouched
    diePanel->SetActive(true);
    game.Step();
    EXPECT_EQ(dieKhinkali->text, "+ 3");
    EXPECT_EQ(dieCoin->text, "+ 7");
    score->DoubleUp();
    game.Step();
    EXPECT_EQ(dieKhinkali->text, "+ 6");
    EXPECT_EQ(dieCoin->text, "+ 14");
    EXPECT_FLOAT_EQ(house->khinkaliCounter, 6);  // the house keeps the doubled count
    EXPECT_FLOAT_EQ(score->khinkaliCounter, 6);
    EXPECT_EQ(khinkaliCount->text, "4");
    // The running counter keeps fractions, unlike the PlayerStats totals, which are rounded.
    score->coin = 2.5f;
    game.Step();
    EXPECT_EQ(coinCount->text, "2.5");
}

TEST_F(Score, TheReminderShowsForFiveSecondsAtTenCarriedAndAgainOnlyAfterADelivery) {
    score->khinkali = 10;
    game.Step();
    EXPECT_TRUE(reminder->ActiveSelf());
    game.StepSeconds(4.9f);
    score->khinkali = 14;
    EXPECT_TRUE(reminder->ActiveSelf());
    // 4.9 + 0.2 = 5.1 s, just past the five seconds of a showing.
    game.StepSeconds(0.2f);
    EXPECT_FALSE(reminder->ActiveSelf());
    game.StepSeconds(6);
    EXPECT_FALSE(reminder->ActiveSelf());  // more pickups do not bring it back
    score->khinkali = 0;                   // delivered
    // The score must see the empty hands on a frame of its own. Going from 0 to 10 without a step
    // between would look like no delivery at all.
    game.Step();
    score->khinkali = 10;
    // The showing lasts 5 s and a timer started in its last frame runs 5 s more, so after about 10
    // s none is left to hide the next showing early.
    game.StepSeconds(10.5f);  // every frame of a showing started a timer: past the last
    score->khinkali = 0;
    game.Step();
    score->khinkali = 10;
    game.Step();
    EXPECT_TRUE(reminder->ActiveSelf());
}

TEST(Stats, TotalsAreRoundedHalfToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // Both halves go to the even neighbour, 2.5 down to 2 and 3.5 up to 4, while 7.2 is plain
    // rounding. The second total, one higher, also covers 4.5, which becomes 4.
    for (const Case& c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{7.2f, "7"}}) {
        GameFixture game;
        engine::Scene& scene = game.NewScene();
        engine::TextLabel* coins = Label(scene, "CoinText");
        engine::TextLabel* khinkali = Label(scene, "KhinkaliText");
        engine::SceneObject* object = scene.CreateObject("Stats");
        // Kept inactive until both totals are set, so PlayerStats already has them when it is
        // first activated.
        object->SetActive(false);
        auto* stats = object->AddComponent<PlayerStats>();
        stats->coins = c.value;
        stats->khinkali = c.value + 1;
        object->SetActive(true);
        game.Step();
        EXPECT_EQ(coins->text, c.text);
        EXPECT_EQ(khinkali->text, engine::FormatGeneral(engine::RoundHalfEven(c.value + 1)));
    }
}

}  // namespace
}  // namespace game
