/*
 * Gathers what a frame draws and works out its order. CollectDrawables lets the scene's active,
 * enabled components add items, the Add methods fill them in through Push, and SortedOrder returns
 * indices, leaving the items where they are.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/scene.hpp"

namespace engine {

DrawItem& DrawList::Push(DrawSpace space, int sortLayer, int sortOrder, DrawItem::Kind kind) {
    // The reference holds only until the next item is added, since the vector may then move its
    // items.
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.sortLayer = sortLayer;
    item.sortOrder = sortOrder;
    item.kind = kind;
    return item;
}

void DrawList::AddSprite(DrawSpace space, int sortLayer, int sortOrder, SpriteItem sprite) {
    Push(space, sortLayer, sortOrder, DrawItem::Kind::Sprite).sprite = std::move(sprite);
}

void DrawList::AddRect(DrawSpace space, int sortLayer, int sortOrder, RectItem rect) {
    Push(space, sortLayer, sortOrder, DrawItem::Kind::Rect).rect = rect;
}

void DrawList::AddText(DrawSpace space, int sortLayer, int sortOrder, TextItem text) {
    Push(space, sortLayer, sortOrder, DrawItem::Kind::Text).text = std::move(text);
}

void DrawList::AddLine(DrawSpace space, LineItem line) {
    // Debug lines go over everything of their space.
    Push(space, 1 << 30, 0, DrawItem::Kind::Line).line = line;
}

std::vector<std::size_t> DrawList::SortedOrder() const {
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability keeps equal items in the order they were added: within one space, layer and order
    // pairs (1,0), (0,5), (0,5) give indices 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const DrawItem& x = items_[a];
        const DrawItem& y = items_[b];
        if (x.space != y.space) return x.space < y.space;
        if (x.sortLayer != y.sortLayer) return x.sortLayer < y.sortLayer;
        return x.sortOrder < y.sortOrder;
    });
    return order;
}

void CollectDrawables(const Scene& scene, DrawList& list) {
    // By index: the list is only read here, but a Draw must not be able to pull it away.
    const std::vector<Component*>& drawing = scene.DrawingComponents();
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        const Component* c = drawing[i];
        if (!c || !c->Enabled() || !c->Object().ActiveInHierarchy()) continue;
        const Drawable* d = c->KnownDrawable();
        // The cast gives null for a component that is not a Drawable, and it is then skipped.
        if (d == nullptr) d = dynamic_cast<const Drawable*>(c);  // made other than by Make
        if (d != nullptr) d->Draw(list);
    }
}

}  // namespace engine
