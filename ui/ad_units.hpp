#pragma once

// The game's identifiers at the advertising service. They name our application and its three
// units; they are not secrets (every installed copy carries them).
namespace game::ad_units {

inline constexpr const char* kAppId = "tenthwave-app";
inline constexpr const char* kBanner = "tenthwave-banner";
inline constexpr const char* kInterstitial = "tenthwave-interstitial";
inline constexpr const char* kRewarded = "tenthwave-rewarded";

}  // namespace game::ad_units
