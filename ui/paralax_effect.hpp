#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Moves a background layer with the camera at a fraction of its speed, and moves the layer's
/// anchor one picture width on whenever the camera has left the picture behind, so a layer of
/// repeating tiles never runs out.
class ParalaxEffect : public engine::Component {
  public:
    float length = 0;     ///< width of the layer's picture, world units (0: no picture)
    float startposX = 0;  ///< the layer's anchor x, world units
    float startposY = 0;  ///< the camera's y at start (kept for tools, not used to place)
    engine::Ref<engine::SceneObject> cam;  ///< the camera object followed
    /// Share of the camera's movement the layer follows: 0 fixed in the world, 1 with the camera.
    float paralaxEffect = 0;
    float offsetY = 0;  ///< not used to place the layer
    float offsetX = 0;  ///< constant horizontal offset, world units
    float distX = 0;    ///< camera x times paralaxEffect, last tick
    float distY = 0;    ///< not used to place the layer

    static void Describe(engine::Describer<ParalaxEffect>& d);

    void OnStart() override;
    void FrameTick() override;
};

}  // namespace game
