/*
 * Converts between directions and degrees, so that an arm's rotation can be set from an aim and
 * read back as drawn.
 */
#include "enemies/aim.hpp"

#include <cmath>

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;

float AngleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

}  // namespace

float AimDegrees(engine::Vec3 from, engine::Vec3 target) {
    engine::Vec3 difference = target - from;
    return std::atan2(difference.y + 1, difference.x) * kRadToDeg;
}

engine::Vec2 Direction(float degrees) {
    float rad = degrees * engine::kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

void SetArmRotation(engine::SceneObject& arm, float degrees) {
    engine::Vec2 along = Direction(degrees - 90);
    if (const engine::SceneObject* parent = arm.Parent()) {
        // A mirrored parent flips the direction: for 90 degrees, (1, 0) becomes (-1, 0), the local
        // rotation is 270, and the arm is still drawn toward +x.
        along = parent->WorldTransform().Inverse().ApplyVector(along);
    }
    arm.SetLocalRotation(AngleOf(along) + 90);
}

float ArmRotation(const engine::SceneObject& arm) {
    engine::Vec2 along = arm.WorldTransform().ApplyVector({0, -1});
    return AngleOf(along) + 90;
}

}  // namespace game
