#include "engine/ui/ui_rect.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"

namespace engine {

void UiRect::Describe(Describer<UiRect>& d) {
    d.Field("anchor", &UiRect::anchor);
    d.Field("anchorMax", &UiRect::anchorMax);
    d.Field("pivot", &UiRect::pivot);
    d.Field("size", &UiRect::size);
    d.Field("hideWithGamepad", &UiRect::hideWithGamepad);
}

Vec2 UiRect::EffectiveAnchorMax() const {
    return {anchorMax.x < 0 ? anchor.x : anchorMax.x, anchorMax.y < 0 ? anchor.y : anchorMax.y};
}

CanvasRect UiRect::RectIn(const CanvasRect& parent) const {
    Vec2 parentSize = parent.Size();
    Vec2 high = EffectiveAnchorMax();
    Vec2 boxMin{parent.min.x + parentSize.x * anchor.x, parent.min.y + parentSize.y * anchor.y};
    Vec2 boxMax{parent.min.x + parentSize.x * high.x, parent.min.y + parentSize.y * high.y};
    Vec2 box = boxMax - boxMin;
    Vec3 local = Object().LocalPosition();
    Vec3 scale = Object().LocalScale();
    Vec2 extent{(box.x + size.x) * std::fabs(scale.x), (box.y + size.y) * std::fabs(scale.y)};
    Vec2 pivotAt{boxMin.x + box.x * pivot.x + local.x, boxMin.y + box.y * pivot.y + local.y};
    Vec2 min{pivotAt.x - extent.x * pivot.x, pivotAt.y - extent.y * pivot.y};
    return {min, min + extent};
}

CanvasRect UiRect::Rect() const {
    const SceneObject* parent = Object().Parent();
    return RectIn(parent ? CanvasRectOf(*parent) : Canvas::FullRectOf(Object()));
}

CanvasRect CanvasRectOf(const SceneObject& object) {
    if (const auto* rect = object.GetComponent<UiRect>()) return rect->Rect();
    if (object.GetComponent<Canvas>()) return Canvas::FullRectOf(object);
    const SceneObject* parent = object.Parent();
    if (!parent) return Canvas::FullRectOf(object);
    CanvasRect r = CanvasRectOf(*parent);
    Vec2 shift = object.LocalPosition().XY();
    return {r.min + shift, r.max + shift};
}

}  // namespace engine
