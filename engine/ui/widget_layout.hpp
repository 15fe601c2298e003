#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class Scene;
class SceneObject;
class Button;
class UiRect;

/// Where a widget's object stands on the interface, worked out once per pass.
struct WidgetPlacement {
    int layer = 0;  ///< the sortOrder of the Canvas above it (the draw list's sort layer)
    int order = 0;  ///< place in hierarchy order (parents before children, later siblings on top)
    bool hideWithGamepad = false;    ///< it or an ancestor has UiRect::hideWithGamepad
    CanvasRect rect;                 ///< the object's canvas rect (CanvasRectOf)
    const Button* button = nullptr;  ///< the object's button, whose look its image shows

    /// The draw list sort order of one of the object's items: backdrop (0), fill (1), text (2).
    static int SortOrder(int order, int slot) { return order * 4 + slot; }
};

/// A widget the WidgetSystem holds: it is active and enabled now, and leaves on deactivation
/// and before it is destroyed, so plain pointers are safe.
struct WidgetMember {
    Widget* widget;
    SceneObject* object;
    WidgetKind kind;
};

/// Where the interface's widgets stand: each object's canvas rect, sort layer and hierarchy
/// place, and the hittable widgets topmost first. Worked out in one pass over the trees that
/// hold widgets, at the start of the frame (for input) and after the ticks (for drawing).
///
/// The order of the trees' objects and of the hit list is kept from pass to pass and made
/// again only after Invalidate(): the owner calls it when a widget joins or leaves, or an
/// object of the trees is created, destroyed, moved to another parent, shown or hidden.
/// Rects and sort layers are worked out anew by every pass, as they follow the objects'
/// positions and the widgets' fields.
class WidgetLayout {
  public:
    /// Lays out every tree that holds one of `widgets` (the same list as at the last pass
    /// unless Invalidate() was called since).
    void Refresh(const Scene& scene, const std::vector<WidgetMember>& widgets);
    /// The next pass makes the order again.
    void Invalidate() { dirty_ = true; }
    /// Whether the order is to be made again at the next pass.
    bool Invalid() const { return dirty_; }
    /// Whether `object` is in one of the trees the order was made for.
    bool InTrees(const SceneObject& object) const;
    /// Placement of an object as of the last pass; null if it has none.
    const WidgetPlacement* PlacementOf(const SceneObject& object) const;
    /// The widget a finger going down at `canvasPoint` takes: a Button or a Joystick, or null
    /// (nothing there, or a Panel in the way).
    Widget* HitTest(Vec2 canvasPoint) const;
    /// Forgets what it kept of a destroyed object, or of a widget that left.
    void Forget(const SceneObject& object);
    void Forget(const Widget& widget);
    /// Whether touches may stop on `w` (an interactable button, a joystick, a blocking panel).
    static bool Hittable(Widget* w);

  private:
    // Per object that carries widgets: what the pass needs of them and what it found. Kept
    // from pass to pass (no allocations while the interface stays the same); an entry whose
    // object the last pass did not reach reads as no placement.
    struct ObjectEntry {
        const UiRect* rect = nullptr;
        const Canvas* canvas = nullptr;
        const Button* button = nullptr;
        WidgetPlacement placement;
        bool placed = false;
    };
    // One object of the trees, depth first in hierarchy order (its index is its order), with
    // what the pass works out for it and hands to its children.
    struct Step {
        SceneObject* object;
        int parent;          // index of the parent's step; -1 for a tree's root
        ObjectEntry* entry;  // null for an object without widgets
        int layer = 0;
        bool hide = false;
        CanvasRect rect;
        CanvasRect safe;  // the part of `rect` its children's point anchors stand on
    };

    void Rebuild(const Scene& scene, const std::vector<WidgetMember>& widgets);
    void Place(const Scene& scene);
    void SortHits();

    std::unordered_map<const SceneObject*, ObjectEntry> objects_;
    std::vector<SceneObject*> roots_;  // the trees, in scene order
    std::vector<Step> steps_;
    // Widgets that can take touches, topmost first; whether one takes them now (a button's
    // interactable flag) is asked at hit time.
    std::vector<std::pair<const WidgetPlacement*, Widget*>> hitOrder_;
    bool dirty_ = true;
};

}  // namespace engine
