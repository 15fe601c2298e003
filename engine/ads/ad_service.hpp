#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

/// What an ad request carries. The game only ever sends an empty one; the type exists so a
/// real service can grow targeting options without changing the calls.
struct AdRequest {};

/// What a completed rewarded video grants, as the service reports it.
struct AdReward {
    double amount = 0;  ///< reward amount configured at the service
    std::string type;   ///< reward name configured at the service ("coins")
};

/// One event of an ad unit with any number of subscribers. Handlers run on the main thread,
/// in the order they subscribed; a service raises events from its frame hook or from the
/// game's own calls, never from another thread.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the id removes it again.
    int Subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    /// Calls every handler; a handler may subscribe or unsubscribe while this runs.
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (const auto& entry : copy) entry.second(args...);
    }
    bool Empty() const { return handlers_.empty(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

/// The service's one rewarded-video unit, shared by every scene.
class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;

    AdEvent<> loaded;                          ///< a video is ready to show
    AdEvent<const std::string&> failedToLoad;  ///< with the service's message
    AdEvent<const AdReward&> rewarded;         ///< the player watched to the end
    AdEvent<> closed;                          ///< the video was dismissed

    /// Starts loading a video for the unit; the outcome comes as `loaded` or `failedToLoad`.
    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video; `rewarded` (if watched) and `closed` follow.
    virtual void Show() = 0;
};

/// A full-screen advertisement unit; a new one is made for each showing.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

/// Banner sizes a service offers; the game uses the standard one.
enum class BannerSize { Standard };
/// Where on the screen a banner sits.
enum class BannerPosition { Bottom, Top };

/// A banner unit; loading it displays it once the service has one.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
};

/// The advertising service as the game sees it. The platform provides one through the
/// runtime (Runtime::Provide<AdService>); game code reaches it through AdServiceOf and never
/// learns which one it got: a phone's network service, the desktop stand-in or a test fake.
class AdService {
  public:
    virtual ~AdService() = default;
    /// Once per scene start, with the game's application identifier.
    virtual void Initialize(const std::string& appId) = 0;
    /// The one rewarded-video unit; it outlives every scene.
    virtual RewardedVideo& SharedRewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                     BannerPosition position) = 0;
};

/// The service the runtime provides, or else a process-wide stand-in that never has an
/// advertisement loaded (so every show request takes the game's "not loaded" path).
AdService& AdServiceOf(Runtime& runtime);

}  // namespace engine
