/*
 * Builds the text item for a label and adds it to the draw list. Item chooses the rect and ItemOn
 * derives position and letter size from it, or from the object's transform in the world. Draw uses
 * the placement cached by the widget system when there is one. The item is built afresh on each
 * call, so changed fields need no notification.
 */
#include "engine/ui/text_label.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void TextLabel::Describe(Describer<TextLabel>& d) {
    d.Field("text", &TextLabel::text);
    d.Field("color", &TextLabel::color);
    d.Field("font", &TextLabel::font);
    d.Field("fontSize", &TextLabel::fontSize, Positive());
    d.Field("alignment", &TextLabel::alignment);
    d.Field("worldSpace", &TextLabel::worldSpace);
    d.Field("sortingLayer", &TextLabel::sortingLayer);
    d.Field("sortingOrder", &TextLabel::sortingOrder);
    d.Operation("SetText", &TextLabel::SetText);
}

TextItem TextLabel::Item() const {
    // ItemOn returns before reading the rect for a world label, so an empty one will do.
    if (worldSpace) return ItemOn({});
    return ItemOn(CanvasRectOf(Object()));
}

TextItem TextLabel::ItemOn(const CanvasRect& rect) const {
    TextItem item;
    item.text = text;
    item.face = font;
    item.color = color;
    item.align = alignment;
    if (worldSpace) {
        item.position = Object().Position().XY();
        item.size = fontSize * std::fabs(Object().LossyScale().y);
        return item;
    }
    // Uses the object's own scale, as UiRect::RectIn does, so a scaled parent does not enlarge the
    // letters. A fontSize of 32 with a y scale of -0.5 gives 16.
    item.size = fontSize * std::fabs(Object().LocalScale().y);
    float y = rect.Center().y;
    switch (alignment) {
        case TextAlign::Left:
            item.position = {rect.min.x, y};
            break;
        case TextAlign::Center:
            item.position = rect.Center();
            break;
        case TextAlign::Right:
            item.position = {rect.max.x, y};
            break;
    }
    return item;
}

void TextLabel::Draw(DrawList& list) const {
    if (text.empty()) return;
    // Handled before the Visible test, so hiding for a gamepad does not affect labels in the
    // world.
    if (worldSpace) {
        list.AddText(DrawSpace::World, sortingLayer, sortingOrder, Item());
        return;
    }
    if (!Visible()) return;
    const WidgetPlacement* placement = Placement();
    // Until the first layout pass there is no placement; Item then finds the rect by walking up
    // the parents.
    if (!placement) {
        list.AddText(DrawSpace::Screen, 0, 0, Item());
        return;
    }
    int order = WidgetPlacement::SortOrder(placement->order, 2);
    list.AddText(DrawSpace::Screen, placement->layer, order, ItemOn(placement->rect));
}

}  // namespace engine
