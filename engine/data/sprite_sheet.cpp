/*
 * Derives world-space sizes, offsets and playing time from a sheet's pixel sizes, pivot and frame
 * rate.
 */
#include "engine/data/sprite_sheet.hpp"

namespace engine {

Vec2 SpriteSheet::WorldSize() const {
    return {static_cast<float>(frameWidth) / pixelsPerUnit,
            static_cast<float>(frameHeight) / pixelsPerUnit};
}

// A 32x32 frame at 16 pixels per unit measures 2x2 units, so with pivot (0.5, 0) the position (1,
// 0.5) gives (1, 1).
Vec2 SpriteSheet::OffsetFromPivot(Vec2 at) const {
    const Vec2 size = WorldSize();
    return {(at.x - pivot.x) * size.x, (at.y - pivot.y) * size.y};
}

std::optional<Vec2> SpriteSheet::PointOffset(std::string_view pointName) const {
    for (const SpritePoint& point : points) {
        if (point.name == pointName) {
            return OffsetFromPivot(point.position);
        }
    }
    return std::nullopt;
}

float SpriteSheet::Duration() const {
    return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f;
}

}  // namespace engine
