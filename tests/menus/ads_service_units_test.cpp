// AdsManager and the units of the advertising service: what start prepares, the interstitial
// and banner made anew after each use, a restart giving two rewards again, a reward with no
// panel open, an unwatched video, and no events reaching a manager whose scene has gone.
#include <gtest/gtest.h>

#include "engine/ads/ad_service.hpp"
#include "engine/core/log.hpp"
#include "menus/ads_manager.hpp"
#include "tests/support/combat_rig.hpp"
#include "ui/service_settings.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

// A service whose rewarded video is loaded whenever the test says so; showing one counts the
// show and, when `watchToEnd`, rewards and closes at once.
class ScriptedAds : public engine::AdService {
  public:
    // The one rewarded video that each manager shares. Load only counts and notes the unit and
    // never changes ready, so a test decides readiness itself and raises failedToLoad by hand.
    struct Video : engine::RewardedVideo {
        bool ready = true;
        bool watchToEnd = true;
        int loads = 0, shows = 0;
        std::string unit;
        void Load(const engine::AdRequest&, const std::string& id) override {
            ++loads;
            unit = id;
        }
        bool IsLoaded() const override { return ready; }
        // Both events are raised inside the call, the reward before the close, so a test can check
        // the manager's state as soon as ShowRewardedAd returns. With watchToEnd false only closed
        // is raised, as when the player leaves the video early.
        void Show() override {
            ++shows;
            if (watchToEnd) rewarded.Raise(engine::AdReward{7, "coins"});
            closed.Raise();
        }
    };
    // The ready flag and the show count live in the owner because the manager replaces this object
    // after each attempt, and a count kept here would go with it. The raw pointer requires the
    // service to outlive the ads it made.
    struct Interstitial : engine::InterstitialAd {
        ScriptedAds* owner;
        explicit Interstitial(ScriptedAds* o) : owner(o) {}
        void Load(const engine::AdRequest&) override {}
        bool IsLoaded() const override { return owner->interstitialReady; }
        void Show() override { ++owner->interstitialShows; }
    };
    struct Banner : engine::BannerView {
        void Load(const engine::AdRequest&) override {}
    };

    void Initialize(const std::string& appId) override { initializedWith = appId; }
    // Hands out the same object on each call, so handlers left by an earlier manager would still
    // be called for a later one.
    engine::RewardedVideo& SharedRewardedVideo() override { return video; }
    std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& id) override {
        ++interstitialsMade;
        interstitialUnit = id;
        return std::make_unique<Interstitial>(this);
    }
    std::unique_ptr<engine::BannerView> CreateBanner(const std::string& id, engine::BannerSize,
                                                     engine::BannerPosition) override {
        ++bannersMade;
        bannerUnit = id;
        return std::make_unique<Banner>();
    }

    Video video;
    std::string initializedWith, interstitialUnit, bannerUnit;
    bool interstitialReady = false;
    int interstitialShows = 0, interstitialsMade = 0, bannersMade = 0;
};

struct Ads : ::testing::Test {
    ScriptedAds service;  // outlives the runtime, whose scene's manager unsubscribes from it
    GameFixture game;
    engine::LogCapture log;
    std::unique_ptr<CombatRig> rig;
    engine::SceneObject* adPanel = nullptr;
    engine::SceneObject* diePanel = nullptr;
    engine::SceneObject* limitPanel = nullptr;
    engine::SceneObject* noAdPanel = nullptr;
    AdsManager* ads = nullptr;
    testing::HeroParts hero;

    void SetUp() override { Visit("Level01"); }

    // Builds a level with its panels, hero and manager. A second call stands for a restart: the
    // manager and panels are new and the pointers below are reassigned, while the service and the
    // log carry their counts over.
    void Visit(const std::string& sceneName) {
        game.runtime.Provide<engine::AdService>(&service);
        rig = std::make_unique<CombatRig>(game, sceneName);
        auto panel = [&](const char* name) {
            engine::SceneObject* p = rig->scene.CreateObject(name);
            p->SetActive(false);
            return p;
        };
        adPanel = panel("AdPanel");
        diePanel = panel("DiePanel");
        limitPanel = panel("AdsLimitPanel");
        noAdPanel = panel("NoAdPanel");
        hero = rig->Hero({0, 0});
        engine::SceneObject* object = rig->scene.CreateObject("AdsManager");
        // Kept inactive until its four panels are assigned, so that the manager does not come to
        // life with empty references.
        object->SetActive(false);
        ads = object->AddComponent<AdsManager>();
        ads->adPanel = adPanel;
        ads->diePanel = diePanel;
        ads->adsLimitPanel = limitPanel;
        ads->checkInternetConnection = noAdPanel;
        object->SetActive(true);
        // Lets the manager start, so that each test begins with the units already requested.
        game.Step();
    }
    PlayerScore* Score() { return hero.hero->GetComponent<PlayerScore>(); }
    PlayerHealth* Health() { return hero.hero->GetComponent<PlayerHealth>(); }
};

// The identifiers are the ones assets/services.json names.
TEST_F(Ads, StartPreparesEveryUnit) {
    const ServiceSettings ids = ServiceSettings::FromAssets(TW_ASSETS_DIR);
    EXPECT_EQ(log.Lines().at(0), "Start started");
    EXPECT_EQ(service.initializedWith, ids.appID);
    EXPECT_EQ(service.video.unit, ids.rewardedAdID);
    EXPECT_EQ(service.interstitialUnit, ids.fullScreenAdID);
    EXPECT_EQ(service.bannerUnit, ids.bannerViewAdId);
    EXPECT_EQ(service.video.loads, 1);
    EXPECT_EQ(log.Count("Rewarded Ad is Requested"), 1);
    EXPECT_EQ(service.bannersMade, 1);
    EXPECT_EQ(service.interstitialsMade, 1);
}

TEST_F(Ads, TwoRewardsPerVisitThenTheLimitPanelAndARestartGivesTwoMore) {
    // The allowance goes from 2 to 1 to 0 with these two watched videos. The third call must then
    // open the limit panel without asking the service to show anything, so shows stays at 2.
    ads->ShowRewardedAd();
    ads->ShowRewardedAd();
    EXPECT_EQ(service.video.shows, 2);
    EXPECT_EQ(log.Count("Showing rewarded ad"), 2);
    EXPECT_EQ(log.Count("you have rewarded with 7 coins"), 2);
    EXPECT_EQ(log.Count("Rewarded video has closed"), 2);
    ads->ShowRewardedAd();
    EXPECT_EQ(service.video.shows, 2);
    EXPECT_TRUE(limitPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Ads limit reached"), 1);
    EXPECT_EQ(log.Count("Ads limit panel opened"), 1);

    Visit("Level01");  // the level again
    ads->ShowRewardedAd();
    // The service's count runs on across visits: 2 from the first plus 1 from the new manager.
    EXPECT_EQ(service.video.shows, 3);
}

TEST_F(Ads, ARewardRevivesWhileTheRevivePanelIsOpenAndDoublesOnlyWithTheDiePanelAlone) {
    struct Case {
        bool adOpen, dieOpen;
        int revives;
        float coins;  // of 5
    };
    const Case cases[] = {
        {true, true, 1, 5},    // revive, and no doubling even with the die panel shown
        {false, true, 0, 10},  // the die panel alone: the earnings double
        {false, false, 0, 5},  // neither: nothing, yet one of the two is used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.adOpen) + std::to_string(c.dieOpen));
        // A fresh visit per case, because every case uses up one reward. On a single manager the
        // third would meet an allowance of 0 and get the limit panel instead.
        Visit("Level01");
        Score()->coin = 5;
        adPanel->SetActive(c.adOpen);
        diePanel->SetActive(c.dieOpen);
        // Drops the lines of this visit's start and of the earlier cases, so the counts below
        // belong to one video.
        log.Clear();
        ads->ShowRewardedAd();
        // "Must Revive" contains "Revive", so both counts can be 1 only when Count compares whole
        // lines.
        EXPECT_EQ(log.Count("Revive"), c.revives);
        EXPECT_EQ(log.Count("Must Revive"), c.revives);
        EXPECT_FLOAT_EQ(Score()->coin, c.coins);
        // Hidden after the video in each case, also where it was not open to begin with.
        EXPECT_FALSE(adPanel->ActiveSelf());
        EXPECT_EQ(ads->adsLimit, 1);
    }
}

// The die panel is open, so a reward would double the 5 coins to 10. Coins still at 5 and an
// allowance still at 2 show that both depend on the reward event and not on the close.
TEST_F(Ads, AnUnwatchedVideoGrantsNothing) {
    service.video.watchToEnd = false;
    Score()->coin = 5;
    diePanel->SetActive(true);
    ads->ShowRewardedAd();
    EXPECT_FLOAT_EQ(Score()->coin, 5);
    EXPECT_EQ(ads->adsLimit, 2);
    EXPECT_EQ(service.video.loads, 2);  // requested again on close
}

TEST_F(Ads, WithNothingLoadedTheConnectionPanelShowsAndANewVideoIsAskedFor) {
    service.video.ready = false;
    ads->ShowRewardedAd();
    EXPECT_TRUE(noAdPanel->ActiveSelf());
    EXPECT_EQ(service.video.shows, 0);
    // One request came from the start and one from this failed attempt.
    EXPECT_EQ(service.video.loads, 2);
    EXPECT_EQ(log.Count("Rewarded ad not loaded!"), 1);
    // The manager must be subscribed to load failures too. The expected text is matched exactly,
    // including its two spaces after "Failed".
    service.video.failedToLoad.Raise("no fill");
    EXPECT_EQ(log.Count("Failed  to load rewarded video ad: no fill"), 1);
}

// The count of interstitials goes from 1 at the start to 2 after the attempt that found nothing
// loaded, and to 3 after the one that was shown.
TEST_F(Ads, TheInterstitialIsShownWhenLoadedAndMadeAnewAfterEveryAttempt) {
    ads->ShowFullScreenAd();
    EXPECT_EQ(log.Count("Full screen ad not loaded!"), 1);
    EXPECT_EQ(service.interstitialsMade, 2);
    // The flag is read through the owner, so it makes the interstitial created by the failed
    // attempt ready without another load.
    service.interstitialReady = true;
    ads->ShowFullScreenAd();
    EXPECT_EQ(service.interstitialShows, 1);
    EXPECT_EQ(service.interstitialsMade, 3);
    ads->ShowBannerAd();
    EXPECT_EQ(log.Count("Banner ad Showing"), 1);
    // One banner from the start and one from ShowBannerAd, which creates a new one.
    EXPECT_EQ(service.bannersMade, 2);
}

TEST_F(Ads, AManagerThatLeftWithItsSceneHearsNoMoreEvents) {
    game.runtime.CreateEmptyScene("Other");
    game.Step();
    service.video.rewarded.Raise(engine::AdReward{1, "coins"});  // must not reach a dead manager
    // An empty event proves that the handler was removed. The raise alone could pass by luck, as a
    // call into a destroyed object need not fail visibly.
    EXPECT_TRUE(service.video.rewarded.Empty());
}

}  // namespace
}  // namespace game
