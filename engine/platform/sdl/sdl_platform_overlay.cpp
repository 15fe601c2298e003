// SdlPlatform: the frame figures and the debug overlay (F3) that shows them.
#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"

namespace engine {
namespace {

// The overlay sits above every canvas.
constexpr int kOverlayLayer = 1 << 29;
constexpr float kOverlayTextSize = 18;
// Canvas pixels from the top: below a level's health bar and counters, which hang from the
// top left corner down to about 115, and above the stick at the bottom left.
constexpr float kOverlayTop = 128;

}  // namespace

FrameFigures SdlPlatform::Figures() const {
    FrameFigures figures;
    stats_.Fill(figures);
    if (Scene* scene = runtime_.ActiveScene()) {
        figures.objects = scene->ObjectCount();
        if (const PhysicsWorld* physics = scene->FindSystem<PhysicsWorld>()) {
            figures.bodies = physics->Stats().bodies;
        }
    }
    figures.drawCalls = lastDrawCalls_;
    figures.prepareMs = drawer_ ? drawer_->PrepareSeconds() * 1000 : 0;
    figures.submitMs = drawer_ ? drawer_->SubmitSeconds() * 1000 : 0;
    figures.drawItems = lastDrawItems_;
    figures.drawn = rasterizedFrames_;
    return figures;
}

void SdlPlatform::AddOverlay(Runtime& runtime, DrawList& list) const {
    // Collider outlines: solid ones green, triggers yellow.
    if (const PhysicsWorld* physics = runtime.ActiveScene()->FindSystem<PhysicsWorld>()) {
        physics->ForEachColliderOutline([&](const ColliderOutline& outline) {
            const Color color =
                outline.isTrigger ? Color{1, 0.9f, 0.2f, 0.9f} : Color{0.3f, 1, 0.4f, 0.9f};
            const std::size_t n = outline.points.size();
            for (std::size_t i = 0; i + 1 < n; ++i) {
                list.AddLine(DrawSpace::World, {outline.points[i], outline.points[i + 1], color});
            }
            if (outline.closed && n > 2) {
                list.AddLine(DrawSpace::World, {outline.points[n - 1], outline.points[0], color});
            }
        });
    }
    const std::string text = Figures().Format();
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const float lineHeight = kOverlayTextSize * 1.17f;
    const float height = static_cast<float>(lines) * lineHeight + 12;
    const float top = kCanvasHeight - kOverlayTop;
    list.AddRect(DrawSpace::Screen, kOverlayLayer, 0,
                 {{8, top - height}, {470, top}, {0, 0, 0, 0.6f}});
    TextItem item;
    item.text = text;
    item.size = kOverlayTextSize;
    item.color = {0.85f, 1.0f, 0.85f, 1};
    item.align = TextAlign::Left;
    item.position = {16, top - height / 2};
    list.AddText(DrawSpace::Screen, kOverlayLayer, 1, std::move(item));
}

}  // namespace engine
