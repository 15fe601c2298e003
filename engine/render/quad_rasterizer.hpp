#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A corner of a textured quad as the renderer batches it (laid out like SDL_Vertex).
struct RasterVertex {
    float x, y;               ///< output pixels, origin top left, y down
    std::uint8_t r, g, b, a;  ///< tint, 0..255 each (255: the texel as it is)
    float u, v;               ///< texture coordinates, 0..1 across the page
};

/// 32-bit pixels with alpha in bits 24-31, red 16-23, green 8-15, blue 0-7 (the value of
/// each word, whatever the byte order): SDL's ARGB8888, and RGB888 when alpha is ignored.
struct RasterImage {
    std::uint32_t* pixels = nullptr;  ///< row 0 is the top row
    int width = 0;                    ///< pixels
    int height = 0;                   ///< pixels
    int pitch = 0;                    ///< words from one row to the next
};

/// The pixels a drawing may change: columns [x0, x1) of rows [y0, y1).
struct RasterClip {
    int x0 = 0;  ///< first column
    int y0 = 0;  ///< first row
    int x1 = 0;  ///< one past the last column
    int y1 = 0;  ///< one past the last row
};

/// Draws batches of textured quads into 32-bit pixels on the CPU, for outputs that have no
/// GPU (headless frames, the software renderer), where this is many times faster than SDL's
/// general triangle drawing. Each quad is four RasterVertex corners (bottom left, bottom
/// right, top right, top left of the picture; any affine image of a rectangle). Sampling is
/// nearest-neighbour; the tint multiplies the texel; blending is straight alpha ("over", as
/// SDL_BLENDMODE_BLEND), or a plain copy for opaque batches.
///
/// Axis-aligned quads with whole-pixel corners (sprites, glyphs, rects; mirrored or not) go
/// through scanline loops with one precomputed source column per output column; others
/// (turned sprites, debug lines) are filled span by span with texture coordinates stepped
/// along each row.
class QuadRasterizer {
  public:
    /// Sets every pixel of `target` to `argb`.
    static void Fill(const RasterImage& target, std::uint32_t argb);

    /// Draws `quadCount` quads (4 corners each, from `corners`) textured from `texture` into
    /// `target`, changing only pixels inside `clip`; `blend` false copies texels (alpha
    /// included) instead of blending them.
    void Draw(const RasterImage& target, const RasterClip& clip, const RasterImage& texture,
              const RasterVertex* corners, int quadCount, bool blend);

  private:
    void DrawAligned(const RasterImage& target, const RasterClip& clip, const RasterImage& texture,
                     const RasterVertex* q, bool blend);
    void DrawGeneral(const RasterImage& target, const RasterClip& clip, const RasterImage& texture,
                     const RasterVertex* q, bool blend);

    std::vector<std::int32_t> columns_;  // source column per output column of one quad
};

}  // namespace engine
