#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_overlay.hpp"
#include "engine/ads/ad_service.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

class AdOverlay;

/// How the desktop stand-in behaves.
struct DesktopAdOptions {
    /// Every load fails (with a message), so the game's "no advertisement" panels show.
    bool fail = false;
    /// Seconds of frames from a load request to its answer.
    float loadSeconds = 1.5f;
    /// Seconds a rewarded video runs before it can be closed with its reward.
    float videoSeconds = 5;
    /// Seconds an interstitial runs before its close button appears.
    float interstitialSeconds = 3;
    /// The words of an overlay opened now in the runtime's scene (unset: English).
    std::function<AdOverlayWords(Runtime&)> words = nullptr;
};

/// The advertising service of a desktop build: loads answer after a short while (or fail, if
/// told to); a shown advertisement is a full-screen overlay in the running scene with a
/// countdown and a close button. A rewarded video closed after its countdown reports
/// `rewarded` and then `closed`; closed early it reports only `closed`. Time is counted in
/// frames of unscaled time, so a paused game still sees its video end. Register it as a frame
/// hook of the runtime and provide it as the AdService.
class DesktopAdService final : public AdService, public FrameHook {
  public:
    explicit DesktopAdService(DesktopAdOptions options = {});
    ~DesktopAdService() override;

    void Initialize(const std::string& appId) override;
    RewardedVideo& SharedRewardedVideo() override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;

    void BeforeFrame(Runtime& runtime) override;

    const DesktopAdOptions& Options() const { return options_; }
    /// The runtime whose scenes show the overlays (set by the first frame).
    Runtime* ShowingIn() const { return runtime_; }
    /// The words an overlay opened now shows.
    AdOverlayWords Words() const;

    class Video;
    class Interstitial;

  private:
    DesktopAdOptions options_;
    std::unique_ptr<Video> video_;
    Runtime* runtime_ = nullptr;
};

}  // namespace engine
