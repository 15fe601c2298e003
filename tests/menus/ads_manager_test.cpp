// The ads component over a scripted service: two rewards per scene visit, then the limit
// panel; a reward revives the hero when the revive offer is open (even over the die panel),
// doubles the level's earnings when only the die panel is open, and adds 500 coins in the
// menu; no video loaded shows the connection panel and asks again.
#include "menus/ads_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "player/player_score.hpp"
#include "progression/score_menu.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scripted_ad_service.hpp"
#include "tests/support/wallet.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;
using testing::ScriptedAdService;

class AdsTest : public ::testing::Test {
  protected:
    void Build(const char* sceneName) {
        game.runtime.Provide<engine::AdService>(&service);
        engine::Scene& scene = game.NewScene(sceneName);
        auto panel = [&](const char* name) {
            engine::SceneObject* p = scene.CreateObject(name);
            p->SetActive(false);
            return p;
        };
        limitPanel = panel("AdsLimitPanel");
        noAdPanel = panel("NoAdPanel");
        adPanel = panel("AdPanel");
        diePanel = panel("DiePanel");
        score = scene.CreateObject("Hero")->AddComponent<PlayerScore>();
        wallet = MakeWallet(scene);
        engine::SceneObject* host = scene.CreateObject("Ads");
        host->SetActive(false);
        ads = host->AddComponent<AdsManager>();
        ads->adsLimitPanel = limitPanel;
        ads->checkInternetConnection = noAdPanel;
        ads->adPanel = adPanel;
        ads->diePanel = diePanel;
        host->SetActive(true);
        game.Step();
    }
    /// Asks for a video with one loaded and watches it to the end if it is shown.
    void WatchOne() {
        service.video.FinishLoad();
        ads->ShowRewardedAd();
        if (service.video.showing) service.video.Watch();
    }

    ScriptedAdService service;  // outlives the scene, whose ads component lets go of its video
    GameFixture game;
    engine::SceneObject* limitPanel = nullptr;
    engine::SceneObject* noAdPanel = nullptr;
    engine::SceneObject* adPanel = nullptr;
    engine::SceneObject* diePanel = nullptr;
    PlayerScore* score = nullptr;
    ScoreMenu* wallet = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsTest, TwoRewardsPerSceneVisitThenTheLimitPanel) {
    Build("Level01");
    engine::LogCapture log;
    WatchOne();
    WatchOne();
    EXPECT_EQ(service.video.shows, 2);
    EXPECT_FALSE(limitPanel->ActiveSelf());
    WatchOne();
    EXPECT_EQ(service.video.shows, 2) << "the third is not shown";
    EXPECT_TRUE(limitPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Ads limit reached"), 1);
    EXPECT_EQ(log.Count("Rewarded video has closed"), 2);
    // A new visit of the scene starts at two again.
    Build("Level01");
    WatchOne();
    EXPECT_EQ(service.video.shows, 3);
}

TEST_F(AdsTest, AReviveOfferOpenRevivesAndDoesNotDoubleEvenOverTheDiePanel) {
    struct Case {
        bool die;
        bool offer;
        float coinAfter;  // of 5
        bool revived;
    };
    const Case cases[] = {{true, true, 5, true},
                          {false, true, 5, true},
                          {true, false, 10, false},
                          {false, false, 5, false}};
    for (const Case& c : cases) {
        Build("Level01");
        score->coin = 5;
        diePanel->SetActive(c.die);
        adPanel->SetActive(c.offer);
        engine::LogCapture log;
        WatchOne();
        std::string what = std::string("die ") + (c.die ? "open" : "shut") + ", offer " +
                           (c.offer ? "open" : "shut");
        EXPECT_EQ(score->coin, c.coinAfter) << what;
        EXPECT_EQ(log.Count("Must Revive"), c.revived ? 1 : 0) << what;
        EXPECT_FALSE(adPanel->ActiveSelf()) << what;
        EXPECT_EQ(ads->adsLimit, 1) << what << ": every reward uses one up";
    }
}

TEST_F(AdsTest, AMenuRewardAddsExactly500Coins) {
    Build("Menu");
    wallet->coins = 40;
    service.video.FinishLoad();
    ads->ShowRewardedAd();
    service.video.Watch(3, "gems");
    EXPECT_EQ(wallet->coins, 540);
}

TEST_F(AdsTest, NoVideoLoadedShowsTheConnectionPanelAndAsksAgain) {
    Build("Level01");
    const int loads = service.video.loads;
    engine::LogCapture log;
    ads->ShowRewardedAd();
    EXPECT_TRUE(noAdPanel->ActiveSelf());
    EXPECT_EQ(service.video.loads, loads + 1);
    EXPECT_EQ(log.Count("Rewarded ad not loaded!"), 1);
    service.video.FailLoad("offline");
    EXPECT_EQ(log.Count("Failed  to load rewarded video ad: offline"), 1);
}

}  // namespace
}  // namespace game::testing
