#pragma once

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class Runtime;

/// An axis-aligned rectangle in canvas pixels (origin at the bottom left, y up).
struct CanvasRect {
    Vec2 min;  ///< bottom left, canvas pixels
    Vec2 max;  ///< top right, canvas pixels

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Whether `p` lies inside or on the edge.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// The root of an interface: its rect is the whole canvas, 720 pixels tall and as wide as the
/// view's shape (1280 on 16:9, up to 1680 on 21:9; CanvasSizeFor), which the renderer fits
/// into the view (so canvas pixels stay square). Elements anchored to the canvas's edges
/// follow the edges of a wide screen; those anchored to its middle stay there. Keep the
/// Canvas object at the world origin with scale 1: world-space labels re-parented under it
/// (wave banners) then keep their place.
class Canvas : public Widget {
  public:
    /// The canvas of a 16:9 view, the shape every interface is designed on, canvas pixels.
    static constexpr Vec2 kReferenceSize{1280, 720};

    /// Drawing order among canvases: higher draws on top (the draw list's sort layer).
    int sortOrder = 0;

    static void Describe(Describer<Canvas>& d);
    WidgetKind Kind() const override { return WidgetKind::Canvas; }

    /// The whole canvas on a view of `screenSize` pixels.
    static CanvasRect FullRect(Vec2 screenSize);
    /// The part of the canvas clear of the platform's SafeArea insets in the view `runtime`
    /// draws to now (InputState::ScreenSize), on which point-anchored children stand.
    static CanvasRect RootRect(Runtime& runtime);
    /// Window pixels per canvas pixel for a window of `screenSize` pixels.
    static float Scale(Vec2 screenSize);
    /// The canvas point under a window pixel (both with origin at the bottom left, y up).
    static Vec2 ScreenToCanvas(Vec2 screen, Vec2 screenSize);
    /// The window pixel of a canvas point.
    static Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize);
};

}  // namespace engine
