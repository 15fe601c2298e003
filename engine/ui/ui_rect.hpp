#pragma once

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class SceneObject;

/// What an element is laid out on: its parent's rect, and the part of it clear of the
/// screen's safe-area insets. They differ only on a canvas itself (Canvas::RootRect) and
/// through plain groups under it: a UiRect's children lay out on the whole of it.
struct LayoutRect {
    CanvasRect full;
    CanvasRect safe;
};

/// The place of an interface element on its parent's rect, in canvas pixels.
///
/// The anchors pick a box on the parent rect (0..1 of its size from its bottom left); the
/// element's pivot sits at the pivot-weighted point of that box plus the object's local
/// position (x, y), so code that moves an interface element moves its object. The element is
/// `size` larger than the anchor box: for a point anchor (the default) that is simply its size,
/// for stretched anchors a negative size leaves a margin. The object's local scale scales the
/// element about its pivot; rotation is not applied to interface rects.
///
/// Parents: the nearest ancestor with a UiRect, or the whole canvas. A plain object in
/// between (a group without a UiRect) passes its parent's rect on, moved by its local position.
///
/// On a canvas, an axis whose anchors are one point (a button in a corner, a panel in the
/// middle) is laid out on the part clear of the phone's notch and rounded corners
/// (SafeArea), and a stretched axis on the whole canvas (a backdrop reaches under the notch).
class UiRect : public Widget {
  public:
    /// Lower-left anchor on the parent rect, 0..1; also the upper-right one while anchorMax
    /// is negative.
    Vec2 anchor{0.5f, 0.5f};
    /// Upper-right anchor, 0..1; negative (the default): the same point as `anchor`.
    Vec2 anchorMax{-1, -1};
    /// The point of the element that its position places, 0..1 of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond the anchor box, canvas pixels (the size itself for a point anchor).
    Vec2 size{100, 100};
    /// Stop drawing this element and everything under it while a gamepad is in use (the
    /// on-screen controls); the next touch brings it back.
    bool hideWithGamepad = false;

    static void Describe(Describer<UiRect>& d);
    WidgetKind Kind() const override { return WidgetKind::Rect; }

    /// The upper-right anchor in effect.
    Vec2 EffectiveAnchorMax() const;
    /// Where the element is on the canvas now.
    CanvasRect Rect() const;
    /// The element's rect on a given parent rect (the layout rule itself).
    CanvasRect RectIn(const CanvasRect& parent) const;
    /// The same on a parent whose safe part differs from its whole (see above).
    CanvasRect RectIn(const LayoutRect& parent) const;
};

/// The rect an object occupies on the canvas: its UiRect's, the whole canvas for a Canvas or
/// an object outside any interface, and for a plain object its parent's rect moved by the
/// object's local position.
CanvasRect CanvasRectOf(const SceneObject& object);
/// What the children of `object` are laid out on: its CanvasRectOf, and its safe part.
LayoutRect LayoutRectOf(const SceneObject& object);

}  // namespace engine
