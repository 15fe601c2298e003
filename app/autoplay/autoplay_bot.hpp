#pragma once

#include <string>

#include "app/autoplay/controls.hpp"
#include "app/autoplay/level_pilot.hpp"
#include "app/autoplay/menu_pilot.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"

namespace app {

/// --autoplay: plays the game by itself, through the same presses, taps and joystick pushes
/// a finger gives (as InputScript does, before the widgets read the input). Each frame it
/// looks at the scene (WorldView), lets the menu or the level pilot decide, and presses.
class AutoplayBot : public engine::FrameHook {
  public:
    /// `savings`: the coins the bot keeps back from upgrades in the shop (see MenuPilot).
    explicit AutoplayBot(float savings) : menu_(savings) {}

    void BeforeFrame(engine::Runtime& runtime) override;

  private:
    void Press(engine::Runtime& runtime, const Controls& controls);

    LevelPilot level_;
    MenuPilot menu_;
    int nextLevel_ = 1;
    long long frames_ = 0;
    int sceneFrames_ = 0;  ///< frames since the scene changed
    /// The first object of the scene the pilots last saw: null or another once the scene
    /// changed (a new level, or the same level started again).
    engine::Ref<engine::SceneObject> sceneMark_;
    std::string heldFire_;  ///< the fire button held now, if any
    bool heldJump_ = false;
    bool heldSlide_ = false;
};

}  // namespace app
