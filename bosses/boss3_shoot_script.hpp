#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class BOSS3Script;
class CameraShake;
class CuePlayer;

/// The third boss's lightning: while the boss keeps the hero in sight it calls down a strike
/// every `delay` seconds. A strike switches one of the boss's lightning objects on for 0.2 s
/// (the first the designer's, then one drawn at random) and shakes the camera; the lightning
/// hurts what it touches itself. The detected state starts the loop on each entry; the T key
/// strikes at once, in any state, with the debug keys on.
class BOSS3ShootScript : public engine::Component {
  public:
    engine::Ref<BOSS3Script> boss3Script;  ///< on the same object, fetched on activation
    float damage = 0;                      ///< hit points a strike takes from the hero
    engine::Ref<CameraShake> cameraShake;  ///< found on activation
    float delay = 1;                       ///< seconds between two strikes
    std::vector<engine::Ref<engine::SceneObject>> Lightnings;  ///< the lightning objects
    int randomLightningIndex = 0;                              ///< which of them strikes next
    engine::Ref<CuePlayer> soundManager;                       ///< found on activation

    static void Describe(engine::Describer<BOSS3ShootScript>& d);

    void OnActivate() override;
    void FrameTick() override;

    /// The strike loop: a strike every `delay` seconds for as long as the boss sees the hero
    /// after each one. Start it on the component that should own it.
    engine::Routine StartLightning();
    /// One strike.
    void LightStrike();

  private:
    engine::Routine DisableLightning(engine::Ref<engine::SceneObject> lightning);
};

}  // namespace game
