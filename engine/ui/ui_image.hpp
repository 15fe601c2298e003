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
    /// Nine-slicing: frame pixels along each edge that keep their size while the middle
    /// stretches (panel and button frames); 0 stretches the whole frame; -1 (the default):
    /// as the sheet's `slice` line says.
    int sliceBorder = -1;
    /// Canvas pixels per frame pixel of the sliced border.
    float slicePixel = 3;

    static void Describe(Describer<UiImage>& d);
    WidgetKind Kind() const override { return WidgetKind::Image; }

    /// The colour drawn now: `color` times the Button's look, if any.
    Color DrawnColor() const;
    void Draw(DrawList& list) const override;
};

}  // namespace engine
