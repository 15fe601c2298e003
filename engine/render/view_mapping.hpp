#pragma once

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

/// The interface canvas every screen-space item is laid out on, in reference pixels.
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

/// The letterboxed view inside the output (window or software surface): whole output pixels,
/// origin at the output's top left, y down, always 16:9.
struct ViewRect {
    int x = 0;       ///< left edge, output pixels
    int y = 0;       ///< top edge, output pixels
    int width = 0;   ///< output pixels
    int height = 0;  ///< output pixels

    /// The size the camera's screen conversions work in (view pixels).
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

/// What the world is seen through this frame (the main camera, or a default view).
struct WorldView {
    Vec2 center;           ///< world units
    float halfHeight = 6;  ///< world units (the camera's orthographic size)
};

/// The largest 16:9 rectangle centred in an output of this size (bars on two sides).
ViewRect FitLetterbox(int outputWidth, int outputHeight);

/// World units → output pixels for a camera whose view is centred on `center` and is
/// 2 * halfHeight world units tall (an orthographic size).
Affine2D WorldToOutput(Vec2 center, float halfHeight, const ViewRect& view);

/// Canvas pixels (1280 x 720, origin bottom left, y up) → output pixels.
Affine2D CanvasToOutput(const ViewRect& view);

/// An output pixel (y down) as a view pixel: origin at the view's bottom left, y up, as
/// InputState and Camera::ScreenToWorld take it.
Vec2 OutputToView(Vec2 output, const ViewRect& view);

}  // namespace engine
