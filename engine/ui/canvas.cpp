/*
 * Maps between window and canvas pixels: Scale gives one factor for both axes, Margin centres the
 * scaled canvas, and the two conversions apply them in opposite order. RootRect uses the same
 * factor to shrink the full canvas by the safe insets.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/safe_area.hpp"

namespace engine {

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("sortOrder", &Canvas::sortOrder);
}

CanvasRect Canvas::FullRect(Vec2 screenSize) {
    return {{0, 0}, CanvasSizeFor(screenSize)};
}

CanvasRect Canvas::RootRect(Runtime& runtime) {
    const Vec2 screen = runtime.Input().ScreenSize();
    CanvasRect rect = FullRect(screen);
    const SafeArea* safe = runtime.Service<SafeArea>();
    if (!safe || screen.y <= 0) return rect;
    const SafeInsets in = safe->Insets();
    // Turns insets from window into canvas pixels: at 1920x1080 the scale is 1.5, so an inset of
    // 30 takes 20.
    const float perPixel = 1 / Scale(screen);
    rect.min += Vec2{in.left, in.bottom} * perPixel;
    rect.max -= Vec2{in.right, in.top} * perPixel;
    return rect;
}

float Canvas::Scale(Vec2 screenSize) {
    // An empty window gets 1, so callers can divide by the result.
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const Vec2 canvas = CanvasSizeFor(screenSize);
    return std::min(screenSize.x / canvas.x, screenSize.y / canvas.y);
}

namespace {

// The bars of a window beyond 4:3 or 21:9: the part left over on each side of the canvas.
Vec2 Margin(Vec2 screenSize, float scale) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {};
    // A 3840x1080 window has a 1680x720 canvas at scale 1.5, leaving (3840 - 2520) / 2 = 660 on
    // each side.
    return (screenSize - CanvasSizeFor(screenSize) * scale) * 0.5f;
}

}  // namespace

Vec2 Canvas::ScreenToCanvas(Vec2 screen, Vec2 screenSize) {
    float scale = Scale(screenSize);
    return (screen - Margin(screenSize, scale)) / scale;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize) {
    float scale = Scale(screenSize);
    return canvas * scale + Margin(screenSize, scale);
}

}  // namespace engine
