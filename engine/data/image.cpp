/*
 * Converts between packed pixels and channels by copying bytes instead of shifting, so the order
 * in memory stays r, g, b, a on any host, and fills and pastes images of such pixels.
 */
#include "engine/data/image.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

Rgba PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t bytes[4] = {r, g, b, a};
    Rgba pixel = 0;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

RgbaChannels UnpackRgba(Rgba pixel) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof pixel);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Image::Image(int w, int h, Rgba fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      rgba(static_cast<std::size_t>(width) * height, fill) {}

void Image::Blit(const Image& source, int x, int y) {
    // Clipping comes first so that both pointers stay in range: a source 5 wide at x = -2 on an
    // image 10 wide gives x0 = 0 and x1 = 3, so each row copies three pixels from source column 2.
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + source.width, width);
    if (x0 >= x1) {
        return;
    }
    for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
        const Rgba* from =
            source.rgba.data() + static_cast<std::size_t>(row - y) * source.width + (x0 - x);
        std::copy(from, from + (x1 - x0), &At(x0, row));
    }
}

}  // namespace engine
