#pragma once

#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class Scene;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class Victim;

/// What a hitter shows when it strikes a boss.
struct BossHitLook {
    const engine::Template* critical = nullptr;    ///< effect of a hit in the back, at the hitter
    const engine::Template* armor = nullptr;       ///< effect of a hit on the armour
    const engine::Template* damageText = nullptr;  ///< floating number
};

/// What struck, for whoever watches the hits (a fight report): its kind and its velocity.
struct BossHitFrom {
    std::string_view source;  ///< "bullets", "explosion"
    engine::Vec2 travel{};    ///< zero for a blast
};

/// Whether a hitter at `hitterX` strikes the boss `boss` in the back: the boss faces +x
/// (x scale above 0) and the hitter is to its left, or faces -x and the hitter is to its right.
bool IsBackHit(const engine::SceneObject& boss, float hitterX);

/// One hit of `damage` on a boss by a bullet or explosion at `at`. A hit in the back takes the
/// whole damage and shows an orange number; any other hit loses the boss's armour (never
/// below 0) and shows a white one. The number stands beside the boss, enlarged. Returns
/// whether the hit was in the back.
bool HitBoss(engine::Scene& scene, engine::SceneObject& boss, Victim& health, engine::Vec3 at,
             float damage, const BossHitLook& look, const BossHitFrom& hitter);

}  // namespace game
