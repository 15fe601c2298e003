#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/view_mapping.hpp"

namespace engine {

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("sortOrder", &Canvas::sortOrder);
}

CanvasRect Canvas::FullRect(Vec2 screenSize) {
    return {{0, 0}, CanvasSizeFor(screenSize)};
}

CanvasRect Canvas::FullRectOf(const SceneObject& object) {
    return FullRect(object.GetScene().GetRuntime().Input().ScreenSize());
}

float Canvas::Scale(Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const Vec2 canvas = CanvasSizeFor(screenSize);
    return std::min(screenSize.x / canvas.x, screenSize.y / canvas.y);
}

namespace {

// The bars of a window beyond 4:3 or 21:9: the part left over on each side of the canvas.
Vec2 Margin(Vec2 screenSize, float scale) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {};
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
