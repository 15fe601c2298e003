// The fight report: one scripted fight against a boss body that never moves, with shots from
// its front and from behind, a hat thrown at the hero and a death, and the report's text.
#include "app/fight_report.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bosses/hat_script.hpp"
#include "tests/support/combat_rig.hpp"

namespace app {
namespace {

using game::testing::CombatRig;
using game::testing::GameFixture;

// One rifle bullet from `x` at chest height, flying at `vx`, stepped until it has ended.
void Shoot(GameFixture& game, CombatRig& rig, float x, float vx) {
    engine::Ref<engine::SceneObject> bullet = rig.Spawn("YellowBullet", {x, 1.5f});
    bullet->GetComponent<engine::Body2D>()->SetVelocity({vx, 0});
    for (int i = 0; i < 120 && !game::testing::Gone(bullet); ++i) game.Step();
    ASSERT_TRUE(game::testing::Gone(bullet));
}

void Face(engine::SceneObject& boss, float facing) {
    engine::Vec3 scale = boss.LocalScale();
    scale.x = facing * std::abs(scale.x);
    boss.SetLocalScale(scale);
}

struct Fight : ::testing::Test {
    GameFixture game;
    CombatRig rig{game};
    std::unique_ptr<FightReport> report = AttachFightReport(game.runtime);
    game::testing::HeroParts hero = rig.Hero({-4, 0}, 100);
    engine::SceneObject* boss = nullptr;

    void SetUp() override {
        rig.Hold("AK", 5, 6, 0);
        game.Step();
        ASSERT_TRUE(report->Fights().empty());  // no boss yet: no fight
        boss = rig.Boss({5, 0}, -1, 3);         // faces the hero, on its left
        game.Step();
        ASSERT_EQ(report->Fights().size(), 1u);
    }
};

TEST_F(Fight, CountsHitsBySideAndCriticalsTheHerosDamageBySourceAndTheBossesDeath) {
    // Three shots into its face, then it turns its back: two more from the same side, and one
    // from its far side into its face again.
    for (int i = 0; i < 3; ++i) Shoot(game, rig, 1, 30);
    Face(*boss, +1);
    for (int i = 0; i < 2; ++i) Shoot(game, rig, 1, 30);
    Shoot(game, rig, 9, -30);

    // A hat thrown from beside the hero: whatever its contacts take is "hat".
    auto* heroHealth = hero.hero->GetComponent<game::PlayerHealth>();
    const float before = heroHealth->health;
    engine::SceneObject* hat = rig.Spawn("Boss2Hat", {-1, 1.5f});
    auto* homing = hat->GetComponent<game::HatScript>();
    homing->damage = 12;
    homing->speed = 450;
    game.StepSeconds(1.0f);
    const float hatTook = before - heroHealth->health;
    ASSERT_GT(hatTook, 0);
    hat->SetActive(false);

    // The hero dies once (a fall out of the level); then the boss dies.
    heroHealth->health = 0;
    game.StepSeconds(0.5f);
    boss->GetComponent<game::BOSSHealth>()->health = 0;
    game.Step();
    game.StepSeconds(0.5f);

    ASSERT_EQ(report->Fights().size(), 1u);
    const FightFigures& fight = report->Fights()[0];
    EXPECT_EQ(fight.boss, "Boss");  // no wave director names its template: the object's name
    EXPECT_TRUE(fight.bossDied);
    EXPECT_EQ(fight.heroMaxHealth, 100);
    EXPECT_EQ(fight.hitsFromFront, 4);
    EXPECT_EQ(fight.criticalsFromFront, 0);
    EXPECT_EQ(fight.hitsFromBehind, 2);
    EXPECT_EQ(fight.criticalsFromBehind, 2);
    ASSERT_EQ(fight.heroDamage.size(), 1u);
    EXPECT_FLOAT_EQ(fight.heroDamage.at("hat"), hatTook);
    EXPECT_FLOAT_EQ(fight.largestDamageInOneSecond, hatTook);  // all within the second
    EXPECT_EQ(fight.largestDamageSource, "hat");
    EXPECT_EQ(fight.heroDeaths, 1);
    // From the boss's first frame to the frame its health reached 0, in game time.
    EXPECT_GT(fight.seconds, 1.5);
    EXPECT_LT(fight.seconds, 10.0);

    const auto text = nlohmann::json::parse(FightReportText(report->Fights()));
    const auto& one = text.at("fights").at(0);
    EXPECT_EQ(one.at("boss"), "Boss");
    EXPECT_EQ(one.at("heroDamage").at("hat").get<float>(), hatTook);
    for (const char* field :
         {"seconds", "bossDied", "heroMaxHealth", "largestDamageInOneSecond", "hitsFromFront",
          "criticalsFromFront", "hitsFromBehind", "criticalsFromBehind", "heroDeaths"}) {
        EXPECT_TRUE(one.contains(field)) << field;
    }
}

TEST_F(Fight, OneStillGoingAtTheEndSaysSoAndASceneChangeEndsIt) {
    game.StepSeconds(2.0f);
    EXPECT_FALSE(report->Fights()[0].bossDied);
    EXPECT_NEAR(report->Fights()[0].seconds, 2.0, 0.05);
    game.NewScene("Level02");
    game.Step();
    ASSERT_EQ(report->Fights().size(), 1u);
    EXPECT_FALSE(report->Fights()[0].bossDied);
}

// In a level the boss is named by the wave director's template for it, not by its object
// ("BOSS2").
TEST(FightReportBoss, IsTheLevelsBossTemplate) {
    GameFixture game;
    engine::Scene& level = game.runtime.LoadScene("Level02");
    std::unique_ptr<FightReport> report = AttachFightReport(game.runtime);
    level.Spawn(game.runtime.GetTemplate("Boss2"), {8, 1, 0}, 0);
    game.Step();
    ASSERT_EQ(report->Fights().size(), 1u);
    EXPECT_EQ(report->Fights()[0].boss, "Boss2");
}

TEST(FightReportText, ANewReportIsAnEmptyList) {
    EXPECT_EQ(nlohmann::json::parse(FightReportText({})),
              nlohmann::json::parse(R"({"fights": []})"));
}

// Each play of a level is one entry, a restart another; a scene without waves is none.
TEST(FightReportLevels, EachPlayOfALevelCountsTheHerosDamageAndItsWave) {
    GameFixture game;
    game.SkipTutorial();
    std::unique_ptr<FightReport> report = AttachFightReport(game.runtime);
    game.runtime.LoadScene("Level01");
    game.Step();
    auto* hero = game.Scene().FindComponent<game::PlayerHealth>();
    hero->TakeHit({.amount = 10, .source = "bullets"});
    hero->TakeHit({.amount = 5, .source = "laser"});
    game.StepSeconds(1);
    game.runtime.LoadScene("Level01");  // a restart
    game.StepSeconds(1);
    game.NewScene("Test");
    game.StepSeconds(1);

    ASSERT_EQ(report->Levels().size(), 2u);
    const LevelFigures& first = report->Levels()[0];
    EXPECT_EQ(first.scene, "Level01");
    EXPECT_FLOAT_EQ(first.heroDamage, 15);
    EXPECT_EQ(first.wave, 1);
    EXPECT_NEAR(first.seconds, 1, 0.05);
    EXPECT_FLOAT_EQ(report->Levels()[1].heroDamage, 0);

    const auto text = nlohmann::json::parse(FightReportText(report->Fights(), report->Levels()));
    ASSERT_EQ(text.at("levels").size(), 2u);
    EXPECT_EQ(text.at("levels").at(0).at("heroDamage").get<float>(), 15);
    EXPECT_EQ(text.at("levels").at(0).at("scene"), "Level01");
}

}  // namespace
}  // namespace app
