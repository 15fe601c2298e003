#pragma once

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

/// The interface canvas every screen-space item is laid out on, in reference pixels: always
/// this tall, and as wide as the view's shape makes it (1280 on a 16:9 view, 1680 on 21:9).
inline constexpr float kCanvasHeight = 720;
/// The canvas width of a 16:9 view, the shape the interface is designed on.
inline constexpr float kCanvasWidth = 1280;

/// The narrowest and the widest view drawn (width / height): phones and windows lie between
/// 4:3 and 21:9; an output outside that gets bars on two sides rather than a view so tall or
/// so wide that the interface and the levels were never meant to be seen through it.
inline constexpr float kMinViewAspect = 4.0f / 3.0f;
inline constexpr float kMaxViewAspect = 21.0f / 9.0f;

/// The view inside the output (window or software surface): whole output pixels, origin at
/// the output's top left, y down, between 4:3 and 21:9.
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

/// The whole output while its shape is between 4:3 and 21:9; else the largest rectangle of
/// the nearer limit centred in it (bars on two sides).
ViewRect FitView(int outputWidth, int outputHeight);

/// The canvas size of a view of this size (view pixels): kCanvasHeight tall and as wide as
/// the view's shape, kept between the two limits.
Vec2 CanvasSizeFor(Vec2 viewSize);

/// World units → output pixels for a camera whose view is centred on `center` and is
/// 2 * halfHeight world units tall (an orthographic size).
Affine2D WorldToOutput(Vec2 center, float halfHeight, const ViewRect& view);

/// Canvas pixels (CanvasSizeFor the view, origin bottom left, y up) → output pixels.
Affine2D CanvasToOutput(const ViewRect& view);

/// An output pixel (y down) as a view pixel: origin at the view's bottom left, y up, as
/// InputState and Camera::ScreenToWorld take it.
Vec2 OutputToView(Vec2 output, const ViewRect& view);

}  // namespace engine
