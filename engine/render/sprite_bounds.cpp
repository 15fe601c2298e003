/*
 * Measures an object's sprite in world units from its sheet and scale, ignoring rotation, or gives
 * nullopt when no sheet can be found.
 */
#include "engine/render/sprite_bounds.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

std::optional<Vec2> SpriteWorldSize(const SceneObject& object, SpriteLibrary* sprites) {
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer || !sprites || renderer->sheet.empty()) return std::nullopt;
    const SpriteSheet* sheet = sprites->Find(renderer->sheet);
    if (!sheet) return std::nullopt;
    Vec2 size = sheet->WorldSize();
    Vec3 scale = object.LossyScale();
    // A mirrored object has a negative scale, but its size stays positive.
    return Vec2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace engine
