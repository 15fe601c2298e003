/*
 * Flattens the trees that hold widgets into a depth-first list of steps and works out rects,
 * layers and touch order from it. Refresh is the way in: when the order is stale it runs Rebuild,
 * which remakes the list, places it and collects the widgets touches may hit; otherwise it runs
 * Place alone and sorts the hits again if a layer change upset them. HitTest and PlacementOf read
 * what the last pass left. Steps and hits point into objects_, whose entries keep their addresses
 * as the map grows, so those pointers hold until an entry is erased.
 */
#include "engine/ui/widget_layout.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {
namespace {

Joystick* AsJoystick(Widget* w) {
    return w && w->Kind() == WidgetKind::Joystick ? static_cast<Joystick*>(w) : nullptr;
}

}  // namespace

// Looks at the widget's own flags only; HitTest checks separately that it is active and enabled.
bool WidgetLayout::Hittable(Widget* w) {
    switch (w->Kind()) {
        case WidgetKind::Button:
            return static_cast<Button*>(w)->interactable;
        case WidgetKind::Joystick:
            return true;
        case WidgetKind::Panel:
            return static_cast<Panel*>(w)->blocksTouches;
        default:
            return false;
    }
}

// An entry exists for an inactive object too, but its placed flag stays false because Rebuild
// never made a step for it. The pointer returned lasts until the next Rebuild or until the object
// is forgotten.
const WidgetPlacement* WidgetLayout::PlacementOf(const SceneObject& object) const {
    auto it = objects_.find(&object);
    return it == objects_.end() || !it->second.placed ? nullptr : &it->second.placement;
}

bool WidgetLayout::InTrees(const SceneObject& object) const {
    const SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return std::find(roots_.begin(), roots_.end(), root) != roots_.end();
}

// A step may still point at the erased entry, so dirty_ forces a Rebuild before Place can read it.
// The hits go at once, as HitTest may run before that; the scan calls Object() on every listed
// widget, so they must all still exist.
void WidgetLayout::Forget(const SceneObject& object) {
    if (objects_.erase(&object) > 0) dirty_ = true;
    std::erase_if(hitOrder_, [&](const auto& hit) { return &hit.second->Object() == &object; });
}

// The object's entry keeps its rect, canvas and button pointers, so the owner must also call
// Invalidate() before the next Refresh, or Place would read a widget that has left.
void WidgetLayout::Forget(const Widget& widget) {
    std::erase_if(hitOrder_, [&](const auto& hit) { return hit.second == &widget; });
}

void WidgetLayout::Refresh(const Scene& scene, const std::vector<WidgetMember>& widgets) {
    if (dirty_) {
        Rebuild(scene, widgets);
        return;
    }
    Place(scene);
    // A canvas's sortOrder may have changed since: the order of the hits follows it.
    const auto above = [](const auto& a, const auto& b) {
        if (a.first->layer != b.first->layer) return a.first->layer > b.first->layer;
        return a.first->order > b.first->order;
    };
    if (!std::is_sorted(hitOrder_.begin(), hitOrder_.end(), above)) SortHits();
}

// Layer outranks order: layer 1, order 2 comes before layer 0, order 40. Widgets on one object
// tie, and the stable sort leaves them as they were. Refresh tests with the same comparison, so
// the two must change together.
void WidgetLayout::SortHits() {
    std::stable_sort(hitOrder_.begin(), hitOrder_.end(), [](const auto& a, const auto& b) {
        if (a.first->layer != b.first->layer) return a.first->layer > b.first->layer;
        return a.first->order > b.first->order;
    });
}

void WidgetLayout::Rebuild(const Scene& scene, const std::vector<WidgetMember>& widgets) {
    dirty_ = false;
    objects_.clear();
    // Only the trees that hold interface widgets are walked, not every bullet in the scene.
    // A label drawn in the world starts no tree of its own; it is placed only when it stands
    // in one (a banner under the canvas), so the damage numbers that come and go elsewhere
    // are not kept here.
    roots_.clear();
    const auto inWorld = [](const WidgetMember& m) {
        return m.kind == WidgetKind::Label && static_cast<const TextLabel*>(m.widget)->worldSpace;
    };
    for (const WidgetMember& m : widgets) {
        if (inWorld(m)) continue;
        // Widgets on one object share an entry; an image or a slider sets no pointer but still
        // needs one for its placement.
        ObjectEntry& entry = objects_[m.object];
        switch (m.kind) {
            case WidgetKind::Rect:
                entry.rect = static_cast<const UiRect*>(m.widget);
                break;
            case WidgetKind::Canvas:
                entry.canvas = static_cast<const Canvas*>(m.widget);
                break;
            case WidgetKind::Button:
                entry.button = static_cast<const Button*>(m.widget);
                break;
            default:
                break;
        }
        SceneObject* root = m.object;
        while (root->Parent()) root = root->Parent();
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
    }
    // This needs the finished roots_, since a label may come before its canvas in the list.
    // try_emplace leaves an entry made by another widget on the object as it is.
    for (const WidgetMember& m : widgets) {
        if (inWorld(m) && InTrees(*m.object)) objects_.try_emplace(m.object);
    }
    // Roots were found in the order widgets joined, but a step's index becomes its draw order, so
    // they are put in scene order first.
    if (roots_.size() > 1) {
        const std::vector<SceneObject*>& sceneRoots = scene.Roots();
        std::vector<std::pair<std::size_t, SceneObject*>> ordered;
        for (SceneObject* root : roots_) {
            auto it = std::find(sceneRoots.begin(), sceneRoots.end(), root);
            ordered.emplace_back(static_cast<std::size_t>(it - sceneRoots.begin()), root);
        }
        std::sort(ordered.begin(), ordered.end());
        for (std::size_t i = 0; i < ordered.size(); ++i) roots_[i] = ordered[i].second;
    }

    // Depth first in hierarchy order, active objects only.
    steps_.clear();
    std::vector<std::pair<SceneObject*, int>> stack;
    // Roots and children are pushed in reverse so that the first one is popped first. A root with
    // children A and B, where A has a child C, gives root 0, A 1, C 2, B 3.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        auto [object, parent] = stack.back();
        stack.pop_back();
        // Skipping an object here drops everything under it, as its children are never pushed.
        if (!object->ActiveInHierarchy()) continue;
        auto found = objects_.find(object);
        const int index = static_cast<int>(steps_.size());
        steps_.push_back(
            {object, parent, found == objects_.end() ? nullptr : &found->second, 0, false, {}, {}});
        const auto& children = object->Children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(*c, index);
    }
    // Must come before the hits are collected: until an entry is placed, PlacementOf returns null
    // and its widgets would be left out.
    Place(scene);

    hitOrder_.clear();
    for (const WidgetMember& m : widgets) {
        if (m.kind != WidgetKind::Button && m.kind != WidgetKind::Joystick &&
            m.kind != WidgetKind::Panel) {
            continue;
        }
        if (const WidgetPlacement* place = PlacementOf(*m.object)) {
            hitOrder_.emplace_back(place, m.widget);
        }
    }
    SortHits();
}

// Each rect is laid out on its parent's, as CanvasRectOf does, once for the whole pass.
void WidgetLayout::Place(const Scene& scene) {
    Runtime& runtime = scene.GetRuntime();
    const LayoutRect canvas{Canvas::FullRect(runtime.Input().ScreenSize()),
                            Canvas::RootRect(runtime)};
    // A parent's step always has a lower index than its children's, so one forward loop finds the
    // parent's values already worked out.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        Step& step = steps_[i];
        const bool root = step.parent < 0;
        const Step* up = root ? nullptr : &steps_[static_cast<std::size_t>(step.parent)];
        step.layer = root ? 0 : up->layer;
        step.hide = root ? false : up->hide;
        const LayoutRect parent = root ? canvas : LayoutRect{up->rect, up->safe};
        ObjectEntry* own = step.entry;
        if (own && own->rect) {
            step.rect = own->rect->RectIn(parent);
            step.safe = step.rect;
            step.hide = step.hide || own->rect->hideWithGamepad;
        } else if ((own && own->canvas) || root) {
            step.rect = canvas.full;
            step.safe = canvas.safe;
        } else {
            const Vec2 shift = step.object->LocalPosition().XY();
            step.rect = {parent.full.min + shift, parent.full.max + shift};
            step.safe = {parent.safe.min + shift, parent.safe.max + shift};
        }
        // A nested canvas replaces the inherited layer, it does not add to it: 5 under 3 gives 5.
        if (own && own->canvas) step.layer = own->canvas->sortOrder;
        if (own) {
            // Written in place, so the pointers in hitOrder_ see the new rect and layer without
            // being collected again.
            own->placement = {step.layer, static_cast<int>(i), step.hide, step.rect, own->button};
            own->placed = true;
        }
    }
}

Widget* WidgetLayout::HitTest(Vec2 canvasPoint) const {
    for (const auto& [place, w] : hitOrder_) {
        if (!w->IsActiveAndEnabled() || !Hittable(w)) continue;
        if (auto* stick = AsJoystick(w)) {
            // A stick already held, or out of reach, lets the touch fall through to the widgets
            // below it.
            if (stick->IsHeld() || !stick->Reaches(canvasPoint, place->rect)) continue;
            return w;
        }
        if (!place->rect.Contains(canvasPoint)) continue;
        // The panel's own buttons have a higher order and, on the same layer, were tried before
        // it, so a touch that gets here hit none of them and stops.
        if (w->Kind() == WidgetKind::Panel) return nullptr;
        return w;
    }
    return nullptr;
}

}  // namespace engine
