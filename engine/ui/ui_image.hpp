#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

/// A picture filling its object's canvas rect (data type "Image"): a frame of a sprite sheet
/// stretched over the rect, or a plain rectangle of `color` when no sheet is named. A Button
/// on the same object tints it with its pressed and disabled looks.
class UiImage : public Widget, public Drawable {
public:
    /// Sprite sheet name (assets/sprites/<sprite>.txt); empty: a plain colour rect.
    std::string sprite;
    /// Frame of the sheet, from 0.
    int frame = 0;
    /// Tint of the sprite, or the rect's colour.
    Color color;
    /// Fit the frame inside the rect with its own proportions, centred, instead of
    /// stretching it (weapon pictures in the shop).
    bool preserveAspect = false;

    static void Describe(Describer<UiImage>& d);
    WidgetKind Kind() const override { return WidgetKind::Image; }

    /// The colour drawn now: `color` times the Button's look, if any.
    Color DrawnColor() const;
    void Draw(DrawList& list) const override;
};

}  // namespace engine
