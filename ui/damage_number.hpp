#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace engine {
class Scene;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

/// The colours of floating numbers (8-bit RGBA 255,255,255 / 225,107,0 / 0,255,0).
inline constexpr engine::Color kDamageWhite{1, 1, 1, 1};
inline constexpr engine::Color kDamageOrange{225.0f / 255, 107.0f / 255, 0, 1};
inline constexpr engine::Color kHealGreen{0, 1, 0, 1};

/// Spawns a copy of a floating-number template at `position` with no rotation and writes
/// `text` and `color` into the first text label of the copy. Returns the copy (null when
/// there is no template), so the caller can enlarge it.
engine::SceneObject* SpawnDamageNumber(engine::Scene& scene, const engine::Template* prefab,
                                       const std::string& text, engine::Color color,
                                       engine::Vec3 position);

/// Multiplies the copy's local scale in x and y (and z when `alsoZ`).
void EnlargeNumber(engine::SceneObject& number, float factor, bool alsoZ = false);

}  // namespace game
