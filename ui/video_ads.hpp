#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The videos the game's parts ask for: the hero's death asks for the interstitial and,
/// every fifth time, for a rewarded video. AdsManager is the one there is; it grants what a
/// watched video earns by calling into the hero and the saves, so they reach it through this.
class VideoAds : public engine::Component {
  public:
    virtual void ShowRewardedAd() = 0;
    virtual void ShowFullScreenAd() = 0;
};

}  // namespace game
