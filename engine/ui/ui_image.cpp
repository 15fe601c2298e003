/*
 * Adds an interface picture to the draw list as a plain rectangle or a sprite, after a focus frame
 * if its button has the focus. Draw takes layer, order, rect and button from the cached placement,
 * and falls back to defaults and lookups on the object while there is none. The sheet supplies the
 * pivot, frame proportions and default slice border; a sprite whose sheet is not found is still
 * queued.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void UiImage::Describe(Describer<UiImage>& d) {
    d.Field("sprite", &UiImage::sprite);
    d.Field("frame", &UiImage::frame);
    d.Field("color", &UiImage::color);
    d.Field("preserveAspect", &UiImage::preserveAspect);
    d.Field("sliceBorder", &UiImage::sliceBorder);
    d.Field("slicePixel", &UiImage::slicePixel);
}

Color UiImage::DrawnColor() const {
    const WidgetPlacement* placement = Placement();
    // A placement with a null button means the object has none; the component lookup is only for
    // the time without a placement.
    const Button* button = placement ? placement->button : Object().GetComponent<Button>();
    if (!button) return color;
    Color t = button->Tint();
    // Alpha is multiplied too, so a half-transparent tint on a half-transparent picture leaves a
    // quarter.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void UiImage::Draw(DrawList& list) const {
    if (!Visible()) return;
    const WidgetPlacement* placement = Placement();
    int layer = placement ? placement->layer : 0;
    int order = WidgetPlacement::SortOrder(placement ? placement->order : 0, 0);
    CanvasRect rect = placement ? placement->rect : CanvasRectOf(Object());
    const Button* button = placement ? placement->button : Object().GetComponent<Button>();
    if (button && button->HasFocus()) {
        // A frame around the focused button, under its own picture.
        constexpr float kFocusFrame = 6;  // canvas pixels
        // Shares the picture's layer and order, so it has to be added before the picture. A 100 by
        // 40 rect gets a 112 by 52 frame, of which the outer 6 pixels show.
        list.AddRect(DrawSpace::Screen, layer, order,
                     {rect.min - Vec2{kFocusFrame, kFocusFrame},
                      rect.max + Vec2{kFocusFrame, kFocusFrame}, button->focusColor});
    }
    if (sprite.empty()) {
        list.AddRect(DrawSpace::Screen, layer, order, {rect.min, rect.max, DrawnColor()});
        return;
    }
    // The renderer puts the sheet's pivot at the transform's origin; without the sheets at
    // hand (no renderer) the interface sheets' centre pivot is assumed.
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size = rect.Size();
    Vec2 min = rect.min;
    SpriteLibrary* library = Widgets() ? Widgets()->Sprites() : nullptr;
    if (const SpriteSheet* sheet = library ? library->Find(sprite) : nullptr) {
        pivot = sheet->pivot;
        // The frame sizes are divisors below, so an empty frame skips the fitting and keeps the
        // full rect.
        if (preserveAspect && sheet->frameWidth > 0 && sheet->frameHeight > 0 && size.x > 0 &&
            size.y > 0) {
            // The smaller ratio makes both sides fit: a 64 by 64 frame in a 200 by 100 rect scales
            // by 1.5625 to 100 by 100, and min moves 50 to the right to centre it.
            float scale = std::min(size.x / static_cast<float>(sheet->frameWidth),
                                   size.y / static_cast<float>(sheet->frameHeight));
            Vec2 fitted{static_cast<float>(sheet->frameWidth) * scale,
                        static_cast<float>(sheet->frameHeight) * scale};
            min = rect.Center() - fitted * 0.5f;
            size = fitted;
        }
    }
    SpriteItem item;
    item.sheet = sprite;
    item.frame = frame;
    // Places the origin so that the picture covers the rect whatever the pivot: min (10, 20), size
    // 100 by 40 and a centre pivot give (60, 40).
    item.transform.offset = {min.x + size.x * pivot.x, min.y + size.y * pivot.y};
    item.tint = DrawnColor();
    item.size = size;
    // A picture fitted to its proportions is not sliced, so both slice fields keep their
    // SpriteItem defaults.
    if (!preserveAspect) {
        const SpriteSheet* sheet = library ? library->Find(sprite) : nullptr;
        // An explicit 0 wins over the sheet; only a negative border defers to it, and becomes 0
        // without a sheet.
        item.sliceBorder = sliceBorder >= 0 ? sliceBorder : (sheet ? sheet->sliceBorder : 0);
        item.slicePixel = slicePixel;
    }
    list.AddSprite(DrawSpace::Screen, layer, order, std::move(item));
}

}  // namespace engine
