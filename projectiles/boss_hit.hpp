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

/// What struck, for the side it came from and for whoever watches the hits (a fight report):
/// its kind and its velocity.
struct BossHitFrom {
    std::string_view source;  ///< "bullets", "explosion"
    engine::Vec2 travel{};    ///< zero for a blast
};

/// Whether a hitter strikes the boss `boss` in the back, judged by the side it came from. A
/// shot that flies sideways (`travelX`, its x velocity, not 0) came from behind when it flies
/// the way the boss faces: by the time its contact is seen it may already be past the middle
/// of a narrow boss, so its position would tell the wrong side. A blast, or a shot falling
/// straight down, is judged by where it is (`hitterX`): behind a boss facing +x (x scale above
/// 0) is to its left, behind one facing -x to its right. A boss of x scale 0 has no back.
bool IsBackHit(const engine::SceneObject& boss, float hitterX, float travelX);

/// One hit of `damage` on a boss by a bullet or explosion at `at`, whose side is judged from
/// `hitter.travel` (zero for a blast) as IsBackHit says. A hit in the back takes the whole damage
/// and shows an orange number; any other hit loses the boss's armour (never below 0) and shows a
/// white one. The number stands beside the boss, enlarged. Returns whether the hit was in the back.
bool HitBoss(engine::Scene& scene, engine::SceneObject& boss, Victim& health, engine::Vec3 at,
             float damage, const BossHitLook& look, const BossHitFrom& hitter);

}  // namespace game
