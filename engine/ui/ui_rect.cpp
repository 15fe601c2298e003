/*
 * Works out an element's canvas rect on demand and keeps nothing between calls. Rect asks
 * LayoutRectOf for the parent's rects, which climbs back through Rect or plain groups until it
 * meets a root or a canvas without a UiRect. WidgetLayout::Place applies the same rules from the
 * top down for a whole pass, so a rule changed in LayoutRectOf has to change there too.
 */
#include "engine/ui/ui_rect.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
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

CanvasRect UiRect::RectIn(const LayoutRect& parent) const {
    const Vec2 high = EffectiveAnchorMax();
    // Each axis is judged alone: anchor (0, 0) with anchorMax (1, -1) spans the full width but
    // stands on the safe part's bottom edge.
    const bool pointX = anchor.x == high.x;
    const bool pointY = anchor.y == high.y;
    return RectIn(CanvasRect{{pointX ? parent.safe.min.x : parent.full.min.x,
                              pointY ? parent.safe.min.y : parent.full.min.y},
                             {pointX ? parent.safe.max.x : parent.full.max.x,
                              pointY ? parent.safe.max.y : parent.full.max.y}});
}

CanvasRect UiRect::RectIn(const CanvasRect& parent) const {
    Vec2 parentSize = parent.Size();
    Vec2 high = EffectiveAnchorMax();
    Vec2 boxMin{parent.min.x + parentSize.x * anchor.x, parent.min.y + parentSize.y * anchor.y};
    Vec2 boxMax{parent.min.x + parentSize.x * high.x, parent.min.y + parentSize.y * high.y};
    Vec2 box = boxMax - boxMin;
    Vec3 local = Object().LocalPosition();
    Vec3 scale = Object().LocalScale();
    // On a parent 800 wide with anchors 0 to 1, size.x -40, pivot 0.5, scale 1 and no offset, the
    // extent is 760 and the pivot lands at 400, so the rect runs from 20 to 780.
    Vec2 extent{(box.x + size.x) * std::fabs(scale.x), (box.y + size.y) * std::fabs(scale.y)};
    Vec2 pivotAt{boxMin.x + box.x * pivot.x + local.x, boxMin.y + box.y * pivot.y + local.y};
    Vec2 min{pivotAt.x - extent.x * pivot.x, pivotAt.y - extent.y * pivot.y};
    return {min, min + extent};
}

namespace {

LayoutRect CanvasLayout(const SceneObject& object) {
    Runtime& runtime = object.GetScene().GetRuntime();
    return {Canvas::FullRect(runtime.Input().ScreenSize()), Canvas::RootRect(runtime)};
}

}  // namespace

CanvasRect UiRect::Rect() const {
    const SceneObject* parent = Object().Parent();
    return RectIn(parent ? LayoutRectOf(*parent) : CanvasLayout(Object()));
}

LayoutRect LayoutRectOf(const SceneObject& object) {
    if (const auto* rect = object.GetComponent<UiRect>()) {
        const CanvasRect r = rect->Rect();
        // Both parts are the same rect, so the insets are not applied again further down.
        return {r, r};
    }
    const SceneObject* parent = object.Parent();
    // A canvas or a root takes the whole canvas; its own local position does not shift it.
    if (object.GetComponent<Canvas>() || !parent) return CanvasLayout(object);
    const LayoutRect r = LayoutRectOf(*parent);
    const Vec2 shift = object.LocalPosition().XY();
    return {{r.full.min + shift, r.full.max + shift}, {r.safe.min + shift, r.safe.max + shift}};
}

CanvasRect CanvasRectOf(const SceneObject& object) {
    return LayoutRectOf(object).full;
}

}  // namespace engine
