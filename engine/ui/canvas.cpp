#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace engine {

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::Scale(Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
}

namespace {

// The letterbox bars: the part of the window left over on each side of the fitted canvas.
Vec2 Margin(Vec2 screenSize, float scale) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {};
    return (screenSize - Canvas::kReferenceSize * scale) * 0.5f;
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
