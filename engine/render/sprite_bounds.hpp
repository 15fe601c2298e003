#pragma once

#include <optional>

#include "engine/core/math.hpp"

namespace engine {

class SceneObject;
class SpriteLibrary;

/// Size in world units of the picture an object's SpriteRenderer draws (its frame size times
/// the object's world scale, without sign), or nullopt when the object draws no picture or no
/// sprite library is at hand (tests without one, a headless run without sprites).
std::optional<Vec2> SpriteWorldSize(const SceneObject& object, SpriteLibrary* sprites);

}  // namespace engine
