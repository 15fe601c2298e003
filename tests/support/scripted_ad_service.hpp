#pragma once

// An advertising service for tests that does exactly what the test says: a load is only
// recorded until the test calls FinishLoad or FailLoad; a shown video waits for Watch or
// Dismiss. Every call is counted.

#include <memory>
#include <string>

#include "engine/ads/ad_service.hpp"

namespace game::testing {

class ScriptedAdService : public engine::AdService {
  public:
    class Video : public engine::RewardedVideo {
      public:
        int loads = 0;
        int shows = 0;
        bool ready = false;
        bool showing = false;
        void Load(const engine::AdRequest& /*request*/, const std::string& /*unitId*/) override {
            ++loads;
        }
        bool IsLoaded() const override { return ready; }
        void Show() override {
            if (!ready) return;
            ++shows;
            ready = false;
            showing = true;
        }
        void FinishLoad() {
            ready = true;
            loaded.Raise();
        }
        void FailLoad(const std::string& message) { failedToLoad.Raise(message); }
        /// The player watched to the end: rewarded (with what the service reports), closed.
        void Watch(double amount = 10, const std::string& type = "coins") {
            showing = false;
            rewarded.Raise(engine::AdReward{amount, type});
            closed.Raise();
        }
        void Dismiss() {
            showing = false;
            closed.Raise();
        }
    };

    std::string appId;
    int interstitialsMade = 0;
    bool interstitialsLoad = true;
    int interstitialsShown = 0;

    void Initialize(const std::string& id) override { appId = id; }
    engine::RewardedVideo& SharedRewardedVideo() override { return video; }
    std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&) override {
        ++interstitialsMade;
        return std::make_unique<Interstitial>(*this);
    }
    std::unique_ptr<engine::BannerView> CreateBanner(const std::string&, engine::BannerSize,
                                                     engine::BannerPosition) override {
        return std::make_unique<Banner>();
    }

    Video video;

  private:
    class Interstitial : public engine::InterstitialAd {
      public:
        explicit Interstitial(ScriptedAdService& s) : s_(s) {}
        void Load(const engine::AdRequest&) override { loaded_ = s_.interstitialsLoad; }
        bool IsLoaded() const override { return loaded_; }
        void Show() override {
            if (loaded_) ++s_.interstitialsShown;
            loaded_ = false;
        }

      private:
        ScriptedAdService& s_;
        bool loaded_ = false;
    };
    class Banner : public engine::BannerView {
      public:
        void Load(const engine::AdRequest&) override {}
    };
};

}  // namespace game::testing
