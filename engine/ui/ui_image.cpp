#include "engine/ui/ui_image.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void UiImage::Describe(Describer<UiImage>& d) {
    d.Field("sprite", &UiImage::sprite);
    d.Field("frame", &UiImage::frame);
    d.Field("color", &UiImage::color);
}

Color UiImage::DrawnColor() const {
    const Button* button = Object().GetComponent<Button>();
    if (!button) return color;
    Color t = button->Tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void UiImage::Draw(DrawList& list) const {
    if (!Visible()) return;
    const WidgetPlacement* placement = Placement();
    int layer = placement ? placement->layer : 0;
    int order = WidgetPlacement::SortOrder(placement ? placement->order : 0, 0);
    CanvasRect rect = CanvasRectOf(Object());
    if (sprite.empty()) {
        list.AddRect(DrawSpace::Screen, layer, order, {rect.min, rect.max, DrawnColor()});
        return;
    }
    SpriteItem item;
    item.sheet = sprite;
    item.frame = frame;
    item.transform.offset = rect.Center();
    item.tint = DrawnColor();
    item.size = rect.Size();
    list.AddSprite(DrawSpace::Screen, layer, order, std::move(item));
}

}  // namespace engine
