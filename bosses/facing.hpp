#pragma once

// Turning helpers shared by the bosses: a boss faces +x while its x scale is positive, and
// its health bar is turned with it so that the bar reads the same way whatever the facing.

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

inline void NegateScaleX(engine::SceneObject& object) {
    engine::Vec3 s = object.LocalScale();
    s.x = -s.x;
    object.SetLocalScale(s);
}

inline void SetScaleX(engine::SceneObject& object, float x) {
    engine::Vec3 s = object.LocalScale();
    s.x = x;
    object.SetLocalScale(s);
}

/// Whether the hero stands behind a boss at `bossX` with x scale `facing` (a boss of scale 0
/// counts as facing both ways, so it turns either way).
inline bool HeroBehind(float heroX, float bossX, float facing) {
    return (heroX > bossX && facing <= 0) || (heroX < bossX && facing >= 0);
}

/// The rotation `t` (clamped to 0..1) of the way from `from` to `to` degrees about z, along
/// the shorter way round: what interpolating the two rotations gives in a flat scene.
inline float TurnToward(float from, float to, float t) {
    float gap = std::remainder(to - from, 360.0f);
    return from + gap * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace game
