#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

/// Where a drawn item lives: in the world (world units, seen through the main camera) or on
/// the interface canvas (reference pixels of a canvas 720 tall and as wide as the view,
/// origin at the bottom left, y up, scaled to the view).
enum class DrawSpace : std::uint8_t { World, Screen };

/// Which font face a text uses. Georgian text is written in Latin letters in the data and
/// shown in Georgian script.
enum class FontFace : std::uint8_t { English, Georgian };

enum class TextAlign : std::uint8_t { Left, Center, Right };

/// One frame of a named sprite sheet (assets/sprites/<sheet>.txt), drawn with the sheet's
/// pixels-per-unit and pivot through `transform` (sprite units → world units or canvas pixels).
struct SpriteItem {
    std::string sheet;
    int frame = 0;
    Affine2D transform;  ///< includes the object's position, rotation and (mirroring) scale
    Color tint;
    /// For screen-space sprites: the size in canvas pixels the frame is stretched to
    /// (0, 0: the frame's own size times the transform).
    Vec2 size;
    /// Nine-slicing, for screen-space sprites with a size: this many frame pixels along each
    /// edge keep their size (`slicePixel` canvas pixels per frame pixel) while the middle
    /// stretches, so a panel's frame stays crisp at any size. 0: the whole frame stretches.
    int sliceBorder = 0;
    /// Canvas pixels per frame pixel of the sliced border (less when the size is too small
    /// for two borders).
    float slicePixel = 1;
};

/// A filled axis-aligned rectangle (slider fills, panel backdrops, overlays).
struct RectItem {
    Vec2 min;  ///< bottom left
    Vec2 max;  ///< top right
    Color color;
};

/// A line of text (may contain '\n'); `position` is the anchor of the text block's centre
/// line for Center, its left or right edge otherwise.
struct TextItem {
    std::string text;  ///< UTF-8; Georgian-face text is transliterated by the renderer
    FontFace face = FontFace::English;
    float size = 32;  ///< letter height in canvas pixels (Screen) or world units (World)
    Color color;
    Vec2 position;
    TextAlign align = TextAlign::Center;
};

/// A debug line (collider outlines).
struct LineItem {
    Vec2 from;
    Vec2 to;
    Color color;
};

/// One thing to draw, with its place in the drawing order: items are drawn by space (world
/// first, then screen), then by sortLayer, then sortOrder, then in the order they were added.
struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int sortLayer = 0;
    int sortOrder = 0;
    enum class Kind : std::uint8_t { Sprite, Rect, Text, Line } kind = Kind::Sprite;
    SpriteItem sprite;
    RectItem rect;
    TextItem text;
    LineItem line;
};

/// What a frame draws. Components that draw add their items each frame; the renderer sorts
/// and batches them.
class DrawList {
  public:
    void Clear() { items_.clear(); }
    void AddSprite(DrawSpace space, int sortLayer, int sortOrder, SpriteItem sprite);
    void AddRect(DrawSpace space, int sortLayer, int sortOrder, RectItem rect);
    void AddText(DrawSpace space, int sortLayer, int sortOrder, TextItem text);
    void AddLine(DrawSpace space, LineItem line);
    const std::vector<DrawItem>& Items() const { return items_; }
    /// Indices of the items in drawing order (stable).
    std::vector<std::size_t> SortedOrder() const;

  private:
    DrawItem& Push(DrawSpace space, int sortLayer, int sortOrder, DrawItem::Kind kind);
    std::vector<DrawItem> items_;
};

/// Mixed into a component that draws something. The renderer calls Draw on every active,
/// enabled component that has it, once per rendered frame.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawList& list) const = 0;
};

/// Collects the items of every active and enabled Drawable component of `scene`.
void CollectDrawables(const Scene& scene, DrawList& list);

}  // namespace engine
