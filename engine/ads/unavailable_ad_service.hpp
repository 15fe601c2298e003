#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_service.hpp"

namespace engine {

/// An advertising service with nothing to show: loads are accepted and never complete, every
/// unit reports "not loaded", and showing does nothing. It is what a build without a real or
/// desktop service gets, so the game's fallbacks (the no-connection panel, going straight on
/// to the die panel) are what the player sees.
class UnavailableAdService : public AdService {
  public:
    void Initialize(const std::string& /*appId*/) override {}
    RewardedVideo& SharedRewardedVideo() override { return rewarded_; }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;

  private:
    class NoVideo : public RewardedVideo {
      public:
        void Load(const AdRequest& /*request*/, const std::string& /*unitId*/) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
    NoVideo rewarded_;
};

}  // namespace engine
