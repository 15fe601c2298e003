#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_service.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "ui/video_ads.hpp"

namespace game {

class PlayerHealth;
class PlayerScore;

/// The game's side of the advertising service: prepares the banner, interstitial and
/// rewarded units at scene start, shows them on request, and grants what a watched rewarded
/// video earns: in a level a revive (revive panel open) or doubled earnings (die panel
/// open); in the menu 500 coins. At most 2 rewards per scene visit. The application's and
/// the units' identifiers come from assets/services.json.
class AdsManager : public VideoAds {
  public:
    int adsLimit = 2;                                ///< rewards still allowed in this scene visit
    engine::Ref<engine::SceneObject> adsLimitPanel;  ///< "no more videos"
    engine::Ref<engine::SceneObject> checkInternetConnection;  ///< "no video loaded"
    engine::Ref<PlayerHealth> playerHealth;                    ///< found on activation (levels)
    engine::Ref<PlayerScore> playerScore;                      ///< found on activation (levels)
    engine::Ref<engine::SceneObject> adPanel;                  ///< the level's revive offer
    engine::Ref<engine::SceneObject> diePanel;                 ///< the level's die panel
    std::string appID;
    std::unique_ptr<engine::InterstitialAd> fullScreenAd;  ///< made by RequestFullScreenAd
    std::string fullScreenAdID;
    engine::RewardedVideo* RewardedAd = nullptr;  ///< the service's shared unit, from start
    std::string rewardedAdID;
    std::unique_ptr<engine::BannerView> bannerView;  ///< made by RequestBanerAd
    std::string bannerViewAdId;

    AdsManager();
    ~AdsManager() override;

    static void Describe(engine::Describer<AdsManager>& d);

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void OnDestroy() override;

    void RequestBanerAd();
    void RequestRewardedAd();
    void RequestFullScreenAd();
    void ShowRewardedAd() override;
    void ShowFullScreenAd() override;
    void ShowBannerAd();
    /// Whether a rewarded video may still pay out in this scene visit.
    bool RewardsLeft() const { return adsLimit > 0; }

    void HandleRewardBaseVideoLoaded();
    void HandleRewardBaseVideoFailedToLoad(const std::string& message);
    void HandleRewardBaseVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBaseVideoClosed();

    /// Coins a rewarded video adds to the menu's wallet, whatever the service reports.
    static constexpr float kMenuRewardCoins = 500;

  private:
    void Unsubscribe();
    void GrantMenuReward();

    engine::AdService* service_ = nullptr;
    int loadedId_ = 0, failedId_ = 0, rewardedId_ = 0, closedId_ = 0;
};

}  // namespace game
