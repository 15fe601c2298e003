#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/scene.hpp"

namespace engine {

void DrawList::AddSprite(DrawSpace space, int sortLayer, int sortOrder, SpriteItem sprite) {
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.sortLayer = sortLayer;
    item.sortOrder = sortOrder;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = std::move(sprite);
}

void DrawList::AddRect(DrawSpace space, int sortLayer, int sortOrder, RectItem rect) {
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.sortLayer = sortLayer;
    item.sortOrder = sortOrder;
    item.kind = DrawItem::Kind::Rect;
    item.rect = rect;
}

void DrawList::AddText(DrawSpace space, int sortLayer, int sortOrder, TextItem text) {
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.sortLayer = sortLayer;
    item.sortOrder = sortOrder;
    item.kind = DrawItem::Kind::Text;
    item.text = std::move(text);
}

void DrawList::AddLine(DrawSpace space, LineItem line) {
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.sortLayer = 1 << 30;  // debug lines go over everything of their space
    item.kind = DrawItem::Kind::Line;
    item.line = line;
}

std::vector<std::size_t> DrawList::SortedOrder() const {
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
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
    for (const Drawable* d : scene.FindComponents<Drawable>()) {
        const auto* c = dynamic_cast<const Component*>(d);
        if (c && c->Enabled()) d->Draw(list);
    }
}

}  // namespace engine
