#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"

namespace engine {

class Scene;

/// The main camera: an orthographic view centred on its object's position. The renderer, the
/// interface and screen ↔ world conversions use the first active Camera of the scene.
class Camera : public Component {
  public:
    /// Half the view's height in world units.
    float orthographicSize = 6;
    /// The smallest `orthographicSize` data may give: below it a world unit covers millions of
    /// pixels and nothing useful is left to see.
    static constexpr double kSmallestSize = 0.01;
    /// Screen size in pixels the conversions assume; the platform layer sets it each frame
    /// (headless: the --size picture, 1280 x 720 by default).
    Vec2 screenSize{1280, 720};

    static void Describe(Describer<Camera>& d);

    /// The first active camera of the scene, or null.
    static Camera* Main(const Scene& scene);

    /// World point under a screen pixel (origin bottom left, y up).
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Screen pixel of a world point.
    Vec2 WorldToScreen(Vec2 world) const;
    /// The view's centre in world units (the object's position plus any shake offset).
    Vec2 Center() const;
    /// Half the view's width in world units, for the current screen size.
    float HalfWidth() const;

    /// Offset added to the view without moving the object (camera noise / shake).
    Vec2 shakeOffset;
};

}  // namespace engine
