#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

class AdsManager;

/// On the die panel: shows its Revive button only while a rewarded video can still be had in
/// this visit, so a player is not offered a revive the video limit would then refuse.
class ReviveOffer : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> reviveButton;

    static void Describe(engine::Describer<ReviveOffer>& d);

    void OnActivate() override;
    // A video watched over the open panel (the fifth death's) may spend the last reward.
    void FrameTick() override;

  private:
    void Refresh();
};

}  // namespace game
