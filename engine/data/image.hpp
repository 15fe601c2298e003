#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// One RGBA8 pixel as stored in an Image: the bytes R, G, B, A in this order in memory, on
/// every host (the value of the integer therefore depends on the host's byte order). This is
/// the layout SDL calls SDL_PIXELFORMAT_RGBA32.
using Rgba = std::uint32_t;

/// Packs 8-bit channels into an Rgba whose memory bytes are r, g, b, a.
Rgba PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

/// The channels of a packed pixel.
struct RgbaChannels {
    std::uint8_t r = 0;  ///< red, 0..255
    std::uint8_t g = 0;  ///< green, 0..255
    std::uint8_t b = 0;  ///< blue, 0..255
    std::uint8_t a = 0;  ///< alpha, 0 (transparent) .. 255 (opaque)
    friend bool operator==(RgbaChannels, RgbaChannels) = default;
};

/// Splits a packed pixel into its channels.
RgbaChannels UnpackRgba(Rgba pixel);

/// A CPU-side picture: rows from top to bottom, pixels in each row from left to right, no
/// gaps between rows (pitch = width * 4 bytes). A default Image is empty (0x0).
struct Image {
    int width = 0;           ///< pixels
    int height = 0;          ///< pixels
    std::vector<Rgba> rgba;  ///< width * height pixels, row 0 is the top row

    Image() = default;
    /// A width x height image filled with `fill` (transparent black by default).
    Image(int width, int height, Rgba fill = 0);

    /// The pixel at column x (from the left) and row y (from the top); no bounds check.
    Rgba At(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
    /// Writable pixel at column x, row y; no bounds check.
    Rgba& At(int x, int y) { return rgba[static_cast<std::size_t>(y) * width + x]; }

    /// Copies all of `source` into this image with its top-left corner at (x, y); the parts
    /// that fall outside this image are dropped. Pixels are replaced, not blended.
    void Blit(const Image& source, int x, int y);

    friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace engine
