/*
 * Provides advertisement units whose calls do nothing, and chooses between the service that hands
 * them out and the one the runtime provides.
 */
#include "engine/ads/unavailable_ad_service.hpp"

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

class NoInterstitial : public InterstitialAd {
  public:
    void Load(const AdRequest& /*request*/) override {}
    // Stays false even after Load, so callers that test it before Show never wait on a pending
    // load.
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class NoBanner : public BannerView {
  public:
    void Load(const AdRequest& /*request*/) override {}
};

}  // namespace

std::unique_ptr<InterstitialAd> UnavailableAdService::CreateInterstitial(
    const std::string& /*unitId*/) {
    return std::make_unique<NoInterstitial>();
}

std::unique_ptr<BannerView> UnavailableAdService::CreateBanner(const std::string& /*unitId*/,
                                                               BannerSize /*size*/,
                                                               BannerPosition /*position*/) {
    return std::make_unique<NoBanner>();
}

AdService& AdServiceOf(Runtime& runtime) {
    if (AdService* provided = runtime.Service<AdService>()) return *provided;
    static UnavailableAdService standIn;
    return standIn;
}

}  // namespace engine
