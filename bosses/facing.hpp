#pragma once

// Turning helpers shared by the bosses: a boss faces +x while its x scale is positive, and
// its health bar is turned with it so that the bar reads the same way whatever the facing.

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

}  // namespace game
