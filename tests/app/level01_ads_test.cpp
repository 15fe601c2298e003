// Rewarded videos inside Level01, over the scripted service and through the level's own
// buttons: the die panel's revive offer brings the hero back, a video that ends while only
// the die panel is open (the one the fifth death asks for) doubles what the level earned,
// the offer wins when both panels are open, and a level visit grants two videos only (the
// die panel offers Revive only while one is left).
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/desktop_ad_service.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/button.hpp"
#include "level/house_script.hpp"
#include "menus/ads_manager.hpp"
#include "player/player_health.hpp"
#include "player/player_score.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"
#include "tests/support/scripted_ad_service.hpp"

namespace game {
namespace {

using testing::Descendant;
using testing::GameFixture;
using testing::ScriptedAdService;

constexpr int kDiePanelFrames = 70;  // the die panel opens 1 s after the death

class LevelAds : public ::testing::Test {
  protected:
    void Start(int diesBefore = 0) {
        fx.runtime.Provide<engine::AdService>(&service);
        fx.runtime.Settings().SetInt("tutCount", 0);  // no tutorial stopping time
        fx.runtime.Settings().SetInt("DieCounter", diesBefore);
        engine::Scene& scene = fx.runtime.LoadScene("Level01");
        fx.Step(2);
        canvas = scene.FindByName("Canvas");
        health = scene.FindComponent<PlayerHealth>();
        score = scene.FindComponent<PlayerScore>();
        ads = scene.FindComponent<AdsManager>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(health, nullptr);
        ASSERT_NE(score, nullptr);
        ASSERT_NE(ads, nullptr);
    }
    bool Shown(const char* name) { return Descendant(canvas, name)->ActiveInHierarchy(); }
    /// A tap on a shown button of the canvas, as a finger gives it.
    void Tap(const char* name) {
        engine::SceneObject* o = Descendant(canvas, name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->ActiveInHierarchy()) << name << " is not shown";
        auto* button = o->GetComponent<engine::Button>();
        button->Press();
        button->Release(true);
        fx.Step();
    }
    void Die() {
        health->health = 0;
        fx.Step(kDiePanelFrames);
        ASSERT_FALSE(health->isAlive);
        ASSERT_TRUE(Shown("DiePanel"));
    }
    /// Revive on the die panel, then Watch on the offer; the video plays to its end if shown.
    void ReviveThroughAVideo() {
        service.video.FinishLoad();
        Tap("ReviveButton");
        ASSERT_TRUE(Shown("AdPanel"));
        Tap("WatchAdButton");
        if (service.video.showing) service.video.Watch();
        fx.Step(2);
    }

    ScriptedAdService service;  // outlives the scene that holds its video
    GameFixture fx;
    engine::SceneObject* canvas = nullptr;
    PlayerHealth* health = nullptr;
    PlayerScore* score = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(LevelAds, TheDiePanelsReviveOfferRevivesTheHeroAndDoesNotDouble) {
    Start();
    score->coin = 7;
    Die();
    engine::LogCapture log;
    ReviveThroughAVideo();
    EXPECT_EQ(service.video.shows, 1);
    EXPECT_TRUE(health->isAlive);
    EXPECT_GT(health->health, 0);
    EXPECT_EQ(log.Count("Must Revive"), 1);
    EXPECT_EQ(log.Count("Must double up money"), 0) << "the offer wins over the die panel";
    EXPECT_EQ(score->coin, 7);
    EXPECT_FALSE(Shown("AdPanel"));
    EXPECT_FALSE(Shown("DiePanel"));
    EXPECT_TRUE(Shown("Controllers"));
}

TEST_F(LevelAds, TheFifthDeathsVideoEndingOverTheDiePanelDoublesTheEarnings) {
    Start(4);
    score->coin = 6;
    auto* house = fx.runtime.ActiveScene()->FindComponent<HouseScript>();
    ASSERT_NE(house, nullptr);
    house->khinkaliCounter = 3;  // delivered to the house
    service.video.FinishLoad();
    engine::LogCapture log;
    Die();
    ASSERT_TRUE(service.video.showing) << "the fifth death asks for a video";
    service.video.Watch();
    fx.Step();
    EXPECT_EQ(log.Count("Must double up money"), 1);
    EXPECT_EQ(score->coin, 12);
    EXPECT_EQ(house->khinkaliCounter, 6);
    EXPECT_EQ(score->Delivered(), 6);
    EXPECT_FALSE(health->isAlive) << "doubling does not revive";
    EXPECT_TRUE(Shown("DiePanel"));
}

// Revive is offered on the die panel while a video can still pay out; once the visit's two
// are spent the panel keeps only Try again and Main menu, and the manager still refuses a
// third video asked for another way.
TEST_F(LevelAds, TwoVideosPerLevelVisitThenNoReviveOfferAndARestartGrantsTwoAgain) {
    Start();
    for (int i = 0; i < 2; ++i) {
        Die();
        EXPECT_TRUE(Shown("ReviveButton")) << 2 - i << " revives left";
        ReviveThroughAVideo();
        ASSERT_TRUE(health->isAlive) << "video " << i + 1;
    }
    Die();
    EXPECT_FALSE(Shown("ReviveButton")) << "no video left to revive with";
    EXPECT_TRUE(Shown("TryAgainButton"));
    EXPECT_TRUE(Shown("DieMainMenuButton"));
    engine::LogCapture log;
    service.video.FinishLoad();
    ads->ShowRewardedAd();
    fx.Step();
    EXPECT_EQ(service.video.shows, 2) << "the third is not shown";
    EXPECT_EQ(log.Count("Ads limit reached"), 1);
    EXPECT_TRUE(Shown("AdsLimitPanel"));
    EXPECT_FALSE(health->isAlive);
    // The limit panel's button closes it; the restart reloads the level, a new visit.
    Tap("AdsLimitPanelCloseButton");
    EXPECT_FALSE(Shown("AdsLimitPanel"));
    Tap("TryAgainButton");
    fx.Step(2);
    engine::Scene* scene = fx.runtime.ActiveScene();
    canvas = scene->FindByName("Canvas");
    health = scene->FindComponent<PlayerHealth>();
    Die();
    EXPECT_TRUE(Shown("ReviveButton"));
    ReviveThroughAVideo();
    EXPECT_EQ(service.video.shows, 3);
    EXPECT_TRUE(health->isAlive);
}

// The same revive with the desktop stand-in and scripted taps, as a player sees it: the
// interstitial after the death is closed, then Revive, Watch, and the video's close button;
// closed before its countdown the video pays nothing and the hero stays down.
TEST(LevelAdsOnTheDesktop, AVideoWatchedToItsEndRevivesAndOneClosedEarlyDoesNot) {
    for (bool early : {true, false}) {
        engine::DesktopAdService service;  // outlives the scene that holds its video
        GameFixture fx;
        fx.runtime.Provide<engine::AdService>(&service);
        fx.runtime.AddFrameHook(&service);  // its loads and overlays run on frames
        fx.runtime.Settings().SetInt("tutCount", 0);
        engine::Scene& scene = fx.runtime.LoadScene("Level01");
        fx.Step(120);  // the first video has loaded
        auto* health = scene.FindComponent<PlayerHealth>();
        ASSERT_NE(health, nullptr);
        health->health = 0;
        // 1 s to the interstitial, 3 s before it can be closed; the video runs 5 s.
        const int closeAt = early ? 600 : 800;
        engine::InputScript script = engine::InputScript::Parse(
            nlohmann::json::array({{{"frame", 370}, {"tap", "AdCloseButton"}},
                                   {{"frame", 380}, {"tap", "ReviveButton"}},
                                   {{"frame", 390}, {"tap", "WatchAdButton"}},
                                   {{"frame", closeAt}, {"tap", "AdCloseButton"}}}),
            "desktop revive");
        fx.runtime.AddFrameHook(&script);
        engine::LogCapture log;
        fx.Step(closeAt - 120 + 10);
        fx.runtime.RemoveFrameHook(&script);
        fx.runtime.RemoveFrameHook(&service);
        SCOPED_TRACE(early ? "closed early" : "watched");
        EXPECT_FALSE(log.HasPrefix("Script: no active button"));
        EXPECT_EQ(log.Count("Showing rewarded ad"), 1);
        EXPECT_EQ(health->isAlive, !early);
        EXPECT_EQ(log.Count("Must Revive"), early ? 0 : 1);
        EXPECT_EQ(scene.FindByName("AdOverlay"), nullptr) << "the overlay is gone";
    }
}

}  // namespace
}  // namespace game
