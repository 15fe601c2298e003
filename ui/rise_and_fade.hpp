#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Lets a world-space label float up, stay readable for a moment, fade out and deactivate
/// (a spawned copy is then reclaimed). Wave banners use it so that one banner is gone before
/// the next wave's appears in the same place. Counts scaled time: a pause holds it.
class RiseAndFade : public engine::Component {
  public:
    float riseSpeed = 0.5f;  ///< world units per second, upward
    float holdTime = 1.5f;   ///< seconds at full opacity
    float fadeTime = 1;      ///< seconds from full opacity to none, then deactivation

    static void Describe(engine::Describer<RiseAndFade>& d);

    void OnStart() override;
    void FrameTick() override;

  private:
    float age = 0;
    float startAlpha = 1;  // the label's alpha as its spawner left it
};

}  // namespace game
