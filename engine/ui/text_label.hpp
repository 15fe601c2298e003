#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_codecs.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

/// A text on the interface or in the world.
///
/// On the interface (the default) the text is placed on its object's canvas rect
/// (CanvasRectOf): vertically centred, and horizontally at the rect's left edge, centre or
/// right edge by `alignment`; it draws in hierarchy order with the other widgets.
/// In the world (`worldSpace`) it stands at its object's world position, `fontSize` is in
/// world units, and it draws among the world's sprites by `sortingLayer` and `sortingOrder`.
/// Either way the letter size is multiplied by the object's scale (|y|), so a scaled damage
/// number grows with its object.
class TextLabel : public Widget, public Drawable {
  public:
    /// UTF-8; Georgian-face text is written in Latin letters and shown in Georgian script.
    std::string text;
    Color color;
    FontFace font = FontFace::English;
    /// Letter height: canvas pixels on the interface, world units in the world.
    float fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    /// Stand in the world instead of on the interface.
    bool worldSpace = false;
    /// World-space drawing order among sprites, as SpriteRenderer's: lower layers first, then
    /// lower orders. The default puts texts over the level's sprites.
    int sortingLayer = 100;
    int sortingOrder = 0;

    static void Describe(Describer<TextLabel>& d);
    WidgetKind Kind() const override { return WidgetKind::Label; }

    void SetText(std::string value) { text = std::move(value); }

    /// The item this label draws now (what Draw adds).
    TextItem Item() const;
    /// The item for an interface label standing on `rect`.
    TextItem ItemOn(const CanvasRect& rect) const;
    void Draw(DrawList& list) const override;
};

}  // namespace engine
