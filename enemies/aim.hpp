#pragma once

// Aiming of the enemies that turn toward the hero (the gunman's arm, the laser gun).

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

/// Degrees from `from` toward the point 1 unit above `target` (the hero's pivot is at his
/// feet, so this is the middle of his body): atan2(dy + 1, dx).
float AimDegrees(engine::Vec3 from, engine::Vec3 target);

/// The unit vector at `degrees` from +x.
engine::Vec2 Direction(float degrees);

/// Turns a part whose art hangs along its local -y axis at rest (an arm) so that it is drawn
/// pointing along `degrees` - 90, also under a parent mirrored by a negative x scale.
void SetArmRotation(engine::SceneObject& arm, float degrees);

/// The rotation SetArmRotation would have been given for the way the arm is drawn now.
float ArmRotation(const engine::SceneObject& arm);

}  // namespace game
