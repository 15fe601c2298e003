/*
 * Plays the advertising service on a desktop by timing pretend loads and showing AdOverlay
 * screens. BeforeFrame has to keep running: it supplies the runtime, from which the clock and the
 * active scene come, and ticks the shared video. That video answers a load through events, whereas
 * an interstitial raises none and is polled with IsLoaded. A showing uses up either one, but only
 * the video can be loaded again.
 */
#include "engine/ads/desktop_ad_service.hpp"

#include "engine/ads/ad_overlay.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

constexpr const char* kFailMessage = "No fill: the desktop stand-in was told to fail";

// Unscaled, so loads go on while the game is paused. Without a runtime the clock reads 0.
double Now(Runtime* runtime) {
    return runtime ? runtime->GetTime().UnscaledTime() : 0;
}

}  // namespace

// The shared rewarded video: a load answers `loadSeconds` later from the frame hook.
class DesktopAdService::Video final : public RewardedVideo {
  public:
    explicit Video(DesktopAdService& service) : service_(service) {}

    void Load(const AdRequest& /*request*/, const std::string& /*unitId*/) override {
        if (showing_) return;  // the next load follows the close
        // A second load before the answer restarts the wait and is not queued: with loadSeconds 2,
        // loads at 10 and 11 give one answer at 13.
        pending_ = true;
        answerAt_ = Now(service_.runtime_) + service_.options_.loadSeconds;
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        Scene* scene = service_.runtime_ ? service_.runtime_->ActiveScene() : nullptr;
        if (!loaded_ || showing_ || !scene) return;
        loaded_ = false;
        showing_ = true;
        AdOverlayWords words = service_.Words();
        auto onClosed = [this](bool watched) {
            // Cleared before the events, because a handler may ask for the next video at once and
            // Load ignores requests while one is showing. The reward comes before the close.
            showing_ = false;
            if (watched) rewarded.Raise(AdReward{500, "coins"});
            closed.Raise();
        };
        overlay_ = &AdOverlay::Open(*scene, words.rewardedCaption, service_.options_.videoSeconds,
                                    onClosed, words)
                        .Object();
    }
    void Tick() {
        // A scene change takes the overlay with it: the video is over, unrewarded.
        if (showing_ && !overlay_) showing_ = false;
        if (!pending_ || Now(service_.runtime_) < answerAt_) return;
        // Cleared before the event: a handler that calls Load again sets it anew, and clearing it
        // afterwards would lose that request.
        pending_ = false;
        if (service_.options_.fail) {
            failedToLoad.Raise(kFailMessage);
            return;
        }
        loaded_ = true;
        loaded.Raise();
    }

  private:
    DesktopAdService& service_;
    Ref<SceneObject> overlay_;  // the overlay shown, gone with its scene
    bool pending_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    double answerAt_ = 0;
};

// A full-screen advertisement: loaded `loadSeconds` after its load, unless told to fail.
class DesktopAdService::Interstitial final : public InterstitialAd {
  public:
    explicit Interstitial(DesktopAdService& service) : service_(service) {}
    void Load(const AdRequest& /*request*/) override {
        requested_ = true;
        loadedAt_ = Now(service_.runtime_) + service_.options_.loadSeconds;
    }
    bool IsLoaded() const override {
        // Worked out from the clock on each call: requested at 3 with loadSeconds 1, it turns true
        // at 4. shown_ is never reset, so one object shows once.
        return requested_ && !service_.options_.fail && !shown_ &&
               Now(service_.runtime_) >= loadedAt_;
    }
    void Show() override {
        Scene* scene = service_.runtime_ ? service_.runtime_->ActiveScene() : nullptr;
        if (!IsLoaded() || !scene) return;
        shown_ = true;
        AdOverlayWords words = service_.Words();
        AdOverlay::Open(*scene, words.interstitialCaption, service_.options_.interstitialSeconds,
                        {}, words);
    }

  private:
    DesktopAdService& service_;
    bool requested_ = false;
    bool shown_ = false;
    double loadedAt_ = 0;
};

namespace {

// Banners are only logged: the desktop has no room reserved for them.
class LoggedBanner final : public BannerView {
  public:
    void Load(const AdRequest& /*request*/) override { Log("Banner shown (desktop stand-in)"); }
};

}  // namespace

DesktopAdService::DesktopAdService(DesktopAdOptions options)
    : options_(options), video_(std::make_unique<Video>(*this)) {}

// Defined here, where Video is a complete type, as its unique_ptr needs to delete it.
DesktopAdService::~DesktopAdService() = default;

void DesktopAdService::Initialize(const std::string& /*appId*/) {}

RewardedVideo& DesktopAdService::SharedRewardedVideo() {
    return *video_;
}

std::unique_ptr<InterstitialAd> DesktopAdService::CreateInterstitial(
    const std::string& /*unitId*/) {
    return std::make_unique<Interstitial>(*this);
}

std::unique_ptr<BannerView> DesktopAdService::CreateBanner(const std::string& /*unitId*/,
                                                           BannerSize /*size*/,
                                                           BannerPosition /*position*/) {
    return std::make_unique<LoggedBanner>();
}

// Asked again for each showing, so the words may differ from one overlay to the next.
AdOverlayWords DesktopAdService::Words() const {
    return options_.words && runtime_ ? options_.words(*runtime_) : AdOverlayWords{};
}

void DesktopAdService::BeforeFrame(Runtime& runtime) {
    runtime_ = &runtime;
    video_->Tick();
}

}  // namespace engine
