#include "engine/ui/widget_layout.hpp"

#include <algorithm>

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

const WidgetPlacement* WidgetLayout::PlacementOf(const SceneObject& object) const {
    auto it = objects_.find(&object);
    return it == objects_.end() || !it->second.placed ? nullptr : &it->second.placement;
}

void WidgetLayout::Forget(const SceneObject& object) {
    objects_.erase(&object);
    std::erase_if(hitOrder_, [&](Widget* w) { return &w->Object() == &object; });
}

void WidgetLayout::Forget(const Widget& widget) {
    std::erase(hitOrder_, &widget);
}

void WidgetLayout::Refresh(const Scene& scene, const std::vector<WidgetMember>& widgets) {
    for (auto& [object, entry] : objects_) entry = {};
    // Only the trees that hold interface widgets are walked, not every bullet in the scene.
    std::vector<SceneObject*> roots;
    for (const WidgetMember& m : widgets) {
        Widget* widget = m.widget;
        ObjectEntry& entry = objects_[m.object];
        switch (m.kind) {
            case WidgetKind::Rect:
                entry.rect = static_cast<const UiRect*>(widget);
                break;
            case WidgetKind::Canvas:
                entry.canvas = static_cast<const Canvas*>(widget);
                break;
            case WidgetKind::Button:
                entry.button = static_cast<const Button*>(widget);
                break;
            case WidgetKind::Label:
                if (static_cast<const TextLabel*>(widget)->worldSpace) continue;
                break;
            default:
                break;
        }
        SceneObject* root = m.object;
        while (root->Parent()) root = root->Parent();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    if (roots.size() > 1) {
        const std::vector<SceneObject*>& sceneRoots = scene.Roots();
        std::vector<std::pair<std::size_t, SceneObject*>> ordered;
        for (SceneObject* root : roots) {
            auto it = std::find(sceneRoots.begin(), sceneRoots.end(), root);
            ordered.emplace_back(static_cast<std::size_t>(it - sceneRoots.begin()), root);
        }
        std::sort(ordered.begin(), ordered.end());
        for (std::size_t i = 0; i < ordered.size(); ++i) roots[i] = ordered[i].second;
    }

    // Depth first in hierarchy order; each rect is laid out on its parent's, as CanvasRectOf
    // does, once for the whole pass.
    int next = 0;
    struct Visit {
        SceneObject* object;
        int layer;
        bool hide;
        CanvasRect parent;
        bool root;
    };
    std::vector<Visit> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        stack.push_back({*it, 0, false, Canvas::FullRect(), true});
    }
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        if (!v.object->ActiveInHierarchy()) continue;
        auto found = objects_.find(v.object);
        ObjectEntry* own = found == objects_.end() ? nullptr : &found->second;
        CanvasRect rect = v.parent;
        if (own && own->rect) {
            rect = own->rect->RectIn(v.parent);
            v.hide = v.hide || own->rect->hideWithGamepad;
        } else if ((own && own->canvas) || v.root) {
            rect = Canvas::FullRect();
        } else {
            Vec2 shift = v.object->LocalPosition().XY();
            rect = {rect.min + shift, rect.max + shift};
        }
        if (own && own->canvas) v.layer = own->canvas->sortOrder;
        int order = next++;
        if (own) {
            own->placement = {v.layer, order, v.hide, rect, own->button};
            own->placed = true;
        }
        const auto& children = v.object->Children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            stack.push_back({*c, v.layer, v.hide, rect, false});
        }
    }

    std::vector<std::pair<const WidgetPlacement*, Widget*>> hittable;
    for (const WidgetMember& m : widgets) {
        if (m.kind != WidgetKind::Button && m.kind != WidgetKind::Joystick &&
            m.kind != WidgetKind::Panel) {
            continue;
        }
        if (!Hittable(m.widget)) continue;
        if (const WidgetPlacement* place = PlacementOf(*m.object)) {
            hittable.emplace_back(place, m.widget);
        }
    }
    std::stable_sort(hittable.begin(), hittable.end(), [](const auto& a, const auto& b) {
        if (a.first->layer != b.first->layer) return a.first->layer > b.first->layer;
        return a.first->order > b.first->order;
    });
    hitOrder_.clear();
    for (const auto& [place, widget] : hittable) hitOrder_.push_back(widget);
}

Widget* WidgetLayout::HitTest(Vec2 canvasPoint) const {
    for (Widget* w : hitOrder_) {
        if (!w->IsActiveAndEnabled() || !Hittable(w)) continue;
        const WidgetPlacement* place = PlacementOf(w->Object());
        if (!place || !place->rect.Contains(canvasPoint)) continue;
        if (w->Kind() == WidgetKind::Panel) return nullptr;
        if (auto* stick = AsJoystick(w); stick && stick->IsHeld()) continue;
        return w;
    }
    return nullptr;
}

}  // namespace engine
