// Coins, khinkali and mushrooms: collected by the hero's touch only, coins expire (also in
// the air), a mushroom heals by its size, and the two spawners.
#include <gtest/gtest.h>

#include "level/coin_script.hpp"
#include "level/mushroom_script.hpp"
#include "level/mushroom_spawner.hpp"
#include "level/spawner_script.hpp"
#include "tests/support/combat_rig.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

TEST(Pickups, EachIsCollectedByTheHerosTouchWithItsCueAndNothingElseTakesIt) {
    GameFixture game;
    CombatRig rig(game);
    testing::HeroParts hero = rig.Hero({0, 0});
    auto* score = hero.hero->GetComponent<PlayerScore>();
    rig.Enemy({6, 0});
    game.StepSeconds(0.3f);
    // Lying beside an enemy they stay; on the hero they are taken.
    rig.Spawn("Khinkali", {6, 0.5f});
    // Half a unit from the enemy at x = 6 and far from the hero at 0, so only the enemy could take
    // it.
    rig.Spawn("Mushroom", {6.5f, 0});
    game.StepSeconds(1);
    EXPECT_EQ(rig.Active("Khinkali").size(), 1u);
    EXPECT_EQ(rig.Active("Mushroom").size(), 1u);

    rig.Spawn("Coin", {0, 1});
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(score->coin, 1);
    EXPECT_EQ(game.audio.PlayCount("CoinPick"), 1);
    rig.Spawn("Khinkali", {0, 1});
    // Stops on the frame in which the score changes, so the collect effect is looked for as soon
    // as it can be there. The limit of 30 frames ends the loop if nothing is collected.
    for (int frame = 0; frame < 30 && score->khinkali == 0; ++frame) game.Step();
    EXPECT_FLOAT_EQ(score->khinkali, 1);
    EXPECT_EQ(game.audio.PlayCount("Khinkali"), 1);
    EXPECT_EQ(rig.Active("KhinkaliCollect").size(), 1u);
}

TEST(Pickups, AMushroomHealsItsHealTimesItsWidth) {
    GameFixture game;
    CombatRig rig(game);
    testing::HeroParts hero = rig.Hero({0, 0});
    auto* health = hero.hero->GetComponent<PlayerHealth>();
    game.StepSeconds(0.3f);
    // The expected result follows from here: 10 times a width of 1.5 heals 15, and 50 + 15 = 65.
    health->health = 50;
    engine::SceneObject* mushroom = rig.Spawn("Mushroom", {0, 0});
    mushroom->GetComponent<MushroomScript>()->heal = 10;
    // Only x differs from 1, so a heal scaled by height or depth would come out as 10. The scale
    // and the heal are set before the next step, in time for the touch.
    mushroom->SetLocalScale({1.5f, 1, 1});
    game.StepSeconds(0.1f);
    EXPECT_EQ(rig.Numbers(), std::vector<std::string>{"15"});
    EXPECT_FLOAT_EQ(health->health, 65);
    EXPECT_EQ(game.audio.PlayCount("Khinkali"), 1);  // the mushroom's cue is the khinkali's
}

TEST(Pickups, AnUncollectedCoinVanishesAfterItsTimeEvenInTheAir) {
    GameFixture game;
    CombatRig rig(game);
    // A Ref can still be asked about the coin once it is destroyed, where a plain pointer would
    // dangle.
    engine::Ref<engine::SceneObject> coin(rig.Spawn("Coin", {20, 30}));
    // Read from the spawned coin, so the test follows the template's value when that is changed.
    float time = coin->GetComponent<CoinScript>()->disableTime;
    coin->GetComponent<engine::Body2D>()->SetGravityScale(0);  // it never lands
    // The two waits bracket the expiry: the coin must still be there 0.1 s before its time and be
    // gone 0.1 s after it.
    game.StepSeconds(time - 0.1f);
    EXPECT_FALSE(testing::Gone(coin));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(testing::Gone(coin));
}

TEST(Spawners, KhinkaliFallFromTheSpawnersHeightAtARandomPlaceBetweenItsBounds) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::SceneObject* object = scene.CreateObject("KhinkaliSpawner");
    // Inactive until the fields are set, so the spawner does not start with its default times and
    // bounds.
    object->SetActive(false);
    object->SetPosition({0, 14, 0});
    auto* spawner = object->AddComponent<SpawnerScript>();
    spawner->spawnTimeRandom1 = 1;
    spawner->spawnTimeRandom2 = 2;
    spawner->spawnXRandom1 = -5;
    spawner->spawnXRandom2 = 8;
    // The dropped object has no body and so does not fall, which lets its height be compared with
    // exactly 14 on the frame it is found.
    spawner->khinkali = &game.runtime.Templates().Add("Dumpling", {{"object", {{"name", "K"}}}});
    object->SetActive(true);
    int drops = 0;
    // 1800 frames, which is 30 s at 60 frames a second.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        game.Step();
        for (engine::SceneObject* root : scene.Roots()) {
            // The tag marks drops already counted; without it each one would be counted again on
            // every later frame.
            if (root->Name() != "K" || root->Tag() == "seen") continue;
            root->SetTag("seen");
            ++drops;
            EXPECT_FLOAT_EQ(root->Position().y, 14);
            EXPECT_GE(root->Position().x, -5);
            EXPECT_LE(root->Position().x, 8);
        }
    }
    // Gaps of 2 s throughout give 30 / 2 = 15 drops, gaps of 1 s give 30.
    EXPECT_GE(drops, 15);  // one every 1 to 2 s
    EXPECT_LE(drops, 30);
}

TEST(Spawners, AMushroomGrowsThreeSecondsAfterItsAnnouncementWhichGoesInThatStep) {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::SceneObject* point = scene.CreateObject("Point");
    point->SetPosition({4, 0, 0});
    engine::SceneObject* object = scene.CreateObject("MushroomSpawner");
    object->SetActive(false);
    auto* spawner = object->AddComponent<MushroomSpawner>();
    // Equal bounds take the chance out of the wait, so the announcement is due at 2 s.
    spawner->randomSpawnTime1 = spawner->randomSpawnTime2 = 2;
    spawner->Spawners = {point};
    spawner->mushroomCreatingParticles = &game.runtime.GetTemplate("MushroomAnnounce");
    spawner->mushroom = &game.runtime.GetTemplate("Mushroom");
    object->SetActive(true);
    // Counts active root objects only, so a hidden announcement counts as gone.
    auto count = [&](const char* name) {
        int n = 0;
        for (engine::SceneObject* root : scene.Roots())
            n += root->Name() == name && root->ActiveSelf();
        return n;
    };
    game.StepSeconds(2.05f);
    EXPECT_EQ(count("MushroomAnnounce"), 1);
    EXPECT_EQ(count("Mushroom"), 0);
    // The spawner moves the point itself, so its position is read again here: from 4 it can end
    // between 2 and 5.
    float nudged = point->Position().x;
    EXPECT_TRUE(nudged >= 2 && nudged <= 5) << nudged;  // moved by -2, -1, 0 or +1
    int frames = 0;
    // The limit of 400 frames, about 6.7 s, is more than twice the expected wait and keeps a
    // mushroom that never grows from hanging the test.
    while (count("Mushroom") == 0 && frames < 400) {
        game.Step();
        ++frames;
        // Counted again after the step, because in the step that brings the mushroom the
        // announcement must already be gone.
        if (count("Mushroom") == 0) {
            EXPECT_EQ(count("MushroomAnnounce"), 1);
        }
    }
    // Counting began just after the announcement came, so the result may fall slightly short of 3
    // s; the tolerance is three frames.
    EXPECT_NEAR(frames / 60.0f, 3, 0.05f);
    EXPECT_EQ(count("MushroomAnnounce"), 0);  // gone in the same step
}

}  // namespace
}  // namespace game
