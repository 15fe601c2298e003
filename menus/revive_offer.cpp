/*
 * Keeps one button in step with the rewards left, checked on activation and again each frame tick.
 */
#include "menus/revive_offer.hpp"

#include "engine/core/scene.hpp"
#include "menus/ads_manager.hpp"
#include "shared/panels.hpp"

namespace game {

void ReviveOffer::Describe(engine::Describer<ReviveOffer>& d) {
    d.Field("reviveButton", &ReviveOffer::reviveButton);
}

void ReviveOffer::OnActivate() {
    Refresh();
}

void ReviveOffer::FrameTick() {
    Refresh();
}

void ReviveOffer::Refresh() {
    const auto* ads = GetScene().FindComponent<AdsManager>();
    // A scene without an AdsManager has no limit to ask about, so the button stays.
    const bool offered = !ads || ads->RewardsLeft();
    if (IsShown(reviveButton) != offered) SetShown(reviveButton, offered);
}

}  // namespace game
