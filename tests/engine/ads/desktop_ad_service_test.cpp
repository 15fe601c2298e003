// The desktop stand-in for the advertising service: loads answer after a while (or fail when
// told to), a shown video is an overlay that reports rewarded then closed when watched to the
// end, and only closed when shut early.
#include "engine/ads/desktop_ad_service.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/engine_components.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

struct DesktopAds : ::testing::Test {
    void Start(DesktopAdOptions options) {
        RegisterEngineComponents(ComponentRegistry::Global());
        service = std::make_unique<DesktopAdService>(options);
        runtime.Provide<AdService>(service.get());
        runtime.AddFrameHook(service.get());
        scene = &runtime.CreateEmptyScene("Menu");
        RewardedVideo& video = AdServiceOf(runtime).SharedRewardedVideo();
        video.loaded.Subscribe([this] { events.push_back("loaded"); });
        video.failedToLoad.Subscribe(
            [this](const std::string& message) { events.push_back("failed: " + message); });
        video.rewarded.Subscribe([this](const AdReward& reward) {
            events.push_back("rewarded " + std::to_string(static_cast<int>(reward.amount)) + " " +
                             reward.type);
        });
        video.closed.Subscribe([this] { events.push_back("closed"); });
    }
    void Seconds(float s) {
        for (long i = 0; i < std::lround(s * 60); ++i) runtime.Frame(kFrame);
    }
    ~DesktopAds() override { runtime.RemoveFrameHook(service.get()); }

    // Declared before runtime and therefore destroyed after it, because the runtime was given only
    // a raw pointer.
    std::unique_ptr<DesktopAdService> service;
    Runtime runtime{RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}}};
    Scene* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(DesktopAds, AVideoWatchedToTheEndIsRewardedThenClosed) {
    Start({.loadSeconds = 1, .videoSeconds = 2});
    RewardedVideo& video = service->SharedRewardedVideo();
    video.Load({}, "unit");
    Seconds(0.5f);
    EXPECT_FALSE(video.IsLoaded());
    // 1.1 s in total, past the load time of 1 s.
    Seconds(0.6f);
    ASSERT_TRUE(video.IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    video.Show();
    Seconds(0.1f);
    ASSERT_NE(scene->FindByName("AdOverlay"), nullptr);
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
    runtime.GetTime().SetTimeScale(0);  // the game is paused behind it; the video runs on
    // With the 0.1 s before it, the overlay has run 2.1 s of a 2 s video, so the tap below counts
    // as a close after the end.
    Seconds(2);
    scene->System<WidgetSystem>().TapWidget("AdCloseButton");
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "rewarded 500 coins", "closed"}));
    EXPECT_EQ(scene->FindByName("AdOverlay"), nullptr);
}

TEST_F(DesktopAds, AVideoClosedEarlyGrantsNothing) {
    Start({.loadSeconds = 0.5f, .videoSeconds = 5});
    RewardedVideo& video = service->SharedRewardedVideo();
    video.Load({}, "unit");
    Seconds(0.6f);
    video.Show();
    Seconds(1);
    // About 1 s into a 5 s video, so the close comes without a reward.
    scene->System<WidgetSystem>().TapWidget("AdCloseButton");
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
}

// A scene change takes a shown video's overlay with it: nothing is granted, and the video
// can be loaded again (a load while one shows waits for its close).
TEST_F(DesktopAds, AVideoWhoseSceneGoesIsOverAndLoadsAgain) {
    Start({.loadSeconds = 0.5f, .videoSeconds = 5});
    RewardedVideo& video = service->SharedRewardedVideo();
    video.Load({}, "unit");
    Seconds(0.6f);
    video.Show();
    Seconds(1);
    scene = &runtime.CreateEmptyScene("Level01");
    // Gives the service frames in which to find the overlay gone before the next load is asked
    // for.
    Seconds(0.1f);
    video.Load({}, "unit");
    Seconds(0.6f);
    EXPECT_TRUE(video.IsLoaded());
    // Two loads and no "closed" between them: losing the scene is not reported as a close.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
}

TEST_F(DesktopAds, ToldToFailEveryLoadFailsWithAMessage) {
    Start({.fail = true, .loadSeconds = 0.5f});
    service->SharedRewardedVideo().Load({}, "unit");
    auto interstitial = service->CreateInterstitial("unit");
    interstitial->Load({});
    Seconds(1);
    // Two loads failed but one event is expected, since events listens to the rewarded video and
    // not to the interstitial.
    ASSERT_EQ(events.size(), 1u);
    // rfind from position 0 is a prefix test, so the wording after "failed: " stays free.
    EXPECT_EQ(events[0].rfind("failed: ", 0), 0u);
    EXPECT_FALSE(service->SharedRewardedVideo().IsLoaded());
    EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(DesktopAds, AnInterstitialLoadsShowsOnceAndCloses) {
    Start({.loadSeconds = 0.5f, .interstitialSeconds = 1});
    auto interstitial = service->CreateInterstitial("unit");
    interstitial->Load({});
    Seconds(0.6f);
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    // Checked before another frame runs: Show itself uses the ad up.
    EXPECT_FALSE(interstitial->IsLoaded());
    Seconds(0.1f);
    ASSERT_NE(scene->FindByName("AdOverlay"), nullptr);
    // Tapped 0.1 s into a 1 s interstitial, so the overlay must go because of the tap and not
    // because its time ran out.
    scene->System<WidgetSystem>().TapWidget("AdCloseButton");
    Seconds(0.1f);
    EXPECT_EQ(scene->FindByName("AdOverlay"), nullptr);
    EXPECT_TRUE(events.empty()) << "interstitials report nothing to the rewarded handlers";
}

// The program words the overlay in its own language; every text of it is written in the
// words and face given when it opens, the countdown and its end included.
TEST_F(DesktopAds, TheOverlayShowsTheWordsItIsGiven) {
    const AdOverlayWords words{.rewardedCaption = "R",
                               .interstitialCaption = "I",
                               .endsIn = "left ",
                               .thanks = "done",
                               .close = "X",
                               .face = FontFace::Georgian};
    Start({.loadSeconds = 0.5f, .videoSeconds = 1, .words = [&](Runtime&) { return words; }});
    RewardedVideo& video = service->SharedRewardedVideo();
    video.Load({}, "unit");
    Seconds(0.6f);
    video.Show();
    Seconds(0.1f);
    auto label = [&](const char* name) {
        SceneObject* o = scene->FindByName(name);
        return o ? o->GetComponent<TextLabel>() : nullptr;
    };
    for (const char* name : {"AdCaption", "AdCountdown", "AdCloseText"}) {
        ASSERT_NE(label(name), nullptr) << name;
        EXPECT_EQ(label(name)->font, FontFace::Georgian) << name;
    }
    EXPECT_EQ(label("AdCaption")->text, "R");
    EXPECT_EQ(label("AdCountdown")->text, "left 1");
    EXPECT_EQ(label("AdCloseText")->text, "X");
    Seconds(1);
    EXPECT_EQ(label("AdCountdown")->text, "done");
}

}  // namespace
}  // namespace engine::testing
