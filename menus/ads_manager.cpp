/*
 * Connects the scene to the advertising service and turns watched rewarded videos into game
 * rewards. OnCreate reads the identifiers, OnStart subscribes to the shared rewarded video and
 * prepares all three units, and the Show methods present what has loaded. The reward arrives later
 * through HandleRewardBaseVideoRewarded, which chooses it from the scene name and the panels shown
 * at that moment. Each reported reward lowers adsLimit, which ShowRewardedAd checks before showing
 * another video.
 */
#include "menus/ads_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/number_format.hpp"
#include "player/player_health.hpp"
#include "player/player_score.hpp"
#include "progression/save_load.hpp"
#include "progression/score_menu.hpp"
#include "shared/panels.hpp"
#include "ui/service_settings.hpp"

namespace game {
namespace {

constexpr int kRewardsPerVisit = 2;

}  // namespace

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {
    // Covers destruction without OnDestroy; after OnDestroy it does nothing, because RewardedAd is
    // already null. A handler left on the shared unit would call into a destroyed object through
    // its captured this.
    Unsubscribe();
}

void AdsManager::Describe(engine::Describer<AdsManager>& d) {
    d.Field("adsLimitPanel", &AdsManager::adsLimitPanel);
    d.Field("checkInternetConnection", &AdsManager::checkInternetConnection);
    d.Field("adPanel", &AdsManager::adPanel);
    d.Field("diePanel", &AdsManager::diePanel);
    d.State("adsLimit", &AdsManager::adsLimit);
    d.Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    d.Operation("ShowFullScreenAd", &AdsManager::ShowFullScreenAd);
    d.Operation("ShowBannerAd", &AdsManager::ShowBannerAd);
}

// Read when the scene is built, so a broken file stops the program at start with its name.
void AdsManager::OnCreate() {
    const ServiceSettings services = ServiceSettings::FromAssets(GetRuntime().AssetsDir());
    appID = services.appID;
    fullScreenAdID = services.fullScreenAdID;
    rewardedAdID = services.rewardedAdID;
    bannerViewAdId = services.bannerViewAdId;
}

void AdsManager::OnActivate() {
    playerHealth = GetScene().FindComponent<PlayerHealth>();
    playerScore = GetScene().FindComponent<PlayerScore>();
    // Refilled on each activation; two rewards take it from 2 to 1 to 0, and then RewardsLeft
    // turns false.
    adsLimit = kRewardsPerVisit;
}

void AdsManager::OnStart() {
    engine::Log("Start started");
    service_ = &engine::AdServiceOf(GetRuntime());
    service_->Initialize(appID);
    // Handlers are attached before the first request below, so its outcome, loaded or failed,
    // reaches them.
    RewardedAd = &service_->SharedRewardedVideo();
    // The shared unit outlives this scene: the handlers are taken off again in OnDestroy.
    loadedId_ = RewardedAd->loaded.Subscribe([this] { HandleRewardBaseVideoLoaded(); });
    failedId_ = RewardedAd->failedToLoad.Subscribe(
        [this](const std::string& message) { HandleRewardBaseVideoFailedToLoad(message); });
    rewardedId_ = RewardedAd->rewarded.Subscribe(
        [this](const engine::AdReward& reward) { HandleRewardBaseVideoRewarded(reward); });
    closedId_ = RewardedAd->closed.Subscribe([this] { HandleRewardBaseVideoClosed(); });
    RequestBanerAd();
    RequestRewardedAd();
    RequestFullScreenAd();
}

void AdsManager::OnDestroy() {
    Unsubscribe();
}

void AdsManager::Unsubscribe() {
    if (!RewardedAd) return;
    RewardedAd->loaded.Unsubscribe(loadedId_);
    RewardedAd->failedToLoad.Unsubscribe(failedId_);
    RewardedAd->rewarded.Unsubscribe(rewardedId_);
    RewardedAd->closed.Unsubscribe(closedId_);
    RewardedAd = nullptr;
}

void AdsManager::RequestBanerAd() {
    if (!service_) return;
    // Only creates the banner; ShowBannerAd loads it.
    bannerView = service_->CreateBanner(bannerViewAdId, engine::BannerSize::Standard,
                                        engine::BannerPosition::Bottom);
}

void AdsManager::RequestRewardedAd() {
    if (RewardedAd) RewardedAd->Load(engine::AdRequest{}, rewardedAdID);
    engine::Log("Rewarded Ad is Requested");
}

void AdsManager::RequestFullScreenAd() {
    if (!service_) return;
    fullScreenAd = service_->CreateInterstitial(fullScreenAdID);
    fullScreenAd->Load(engine::AdRequest{});
}

void AdsManager::ShowRewardedAd() {
    // Loading is checked before the limit: with no video ready the player gets the connection
    // panel even when no rewards are left.
    if (RewardedAd && RewardedAd->IsLoaded()) {
        if (RewardsLeft()) {
            RewardedAd->Show();
            engine::Log("Showing rewarded ad");
        } else {
            engine::Log("Ads limit reached");
            SetShown(adsLimitPanel, true);
            engine::Log("Ads limit panel opened");
        }
        return;
    }
    SetShown(checkInternetConnection, true);
    // Asks again at once, so a later press may find a video ready.
    RequestRewardedAd();
    engine::Log("Rewarded ad not loaded!");
}

void AdsManager::ShowFullScreenAd() {
    if (fullScreenAd && fullScreenAd->IsLoaded()) {
        fullScreenAd->Show();
    } else {
        engine::Log("Full screen ad not loaded!");
    }
    RequestFullScreenAd();
}

void AdsManager::ShowBannerAd() {
    engine::Log("Banner ad Showing");
    if (bannerView) bannerView->Load(engine::AdRequest{});
    // The shown banner stays up; the next call loads a fresh one.
    RequestBanerAd();
}

// Nothing to do: ShowRewardedAd asks IsLoaded when pressed.
void AdsManager::HandleRewardBaseVideoLoaded() {}

void AdsManager::HandleRewardBaseVideoFailedToLoad(const std::string& message) {
    engine::Log("Failed  to load rewarded video ad: " + message);
}

void AdsManager::HandleRewardBaseVideoRewarded(const engine::AdReward& reward) {
    // The service's amount and type are only logged; they do not decide the reward.
    engine::Log("you have rewarded with " +
                engine::FormatGeneral(static_cast<float>(reward.amount)) + " " + reward.type);
    if (GetScene().Name() != "Menu") {
        // An open revive offer wins over the die panel. This test must come first: the branch
        // below hides adPanel, after which a die panel still open would earn the doubling as well
        // as the revive.
        if (IsShown(diePanel) && !IsShown(adPanel)) {
            engine::Log("Must double up money");
            if (playerScore) playerScore->DoubleUp();
        }
        if (IsShown(adPanel)) {
            engine::Log("Must Revive");
            if (playerHealth) playerHealth->Revive();
            SetShown(adPanel, false);
        }
    } else {
        GrantMenuReward();
    }
    // Counts even when no branch above granted anything, for example in a level with both panels
    // closed.
    --adsLimit;
}

// Saved at once: opening the shop reloads the wallet from the save files, which would
// otherwise take the reward back.
void AdsManager::GrantMenuReward() {
    auto* wallet = GetScene().FindComponent<ScoreMenu>();
    if (!wallet) return;
    // A wallet of 120 becomes 620.
    wallet->coins += kMenuRewardCoins;
    if (auto* saveLoad = GetScene().FindComponent<SaveLoad>()) saveLoad->SaveDataMenu();
}

void AdsManager::HandleRewardBaseVideoClosed() {
    engine::Log("Rewarded video has closed");
    // Gets the next video ready while the scene goes on.
    RequestRewardedAd();
}

}  // namespace game
