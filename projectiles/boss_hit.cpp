/*
 * Settles one hit on a boss: which side it came from, how much damage gets through and what the
 * player sees. HitBoss asks IsBackHit for the side, picks effect, colour and damage by it, passes
 * the result to the Victim and then places the floating number.
 */
#include "projectiles/boss_hit.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/number_format.hpp"
#include "shared/hit_observer.hpp"
#include "shared/victim.hpp"
#include "ui/damage_number.hpp"

namespace game {
namespace {

constexpr float kArmorEffectOffset = 0.7f;  // world units beside and above the hit
constexpr float kNumberSideOffset = 1.5f;   // times the boss's vertical scale
constexpr float kNumberScale = 1.4f;

}  // namespace

bool IsBackHit(const engine::SceneObject& boss, float hitterX, float travelX) {
    float facing = boss.LocalScale().x;
    if (travelX != 0) return (facing > 0 && travelX > 0) || (facing < 0 && travelX < 0);
    float bossX = boss.Position().x;
    // A boss at x 3 facing -x is hit in the back by a blast at x 5. A blast exactly at the boss's
    // x is never a back hit.
    return (facing > 0 && hitterX < bossX) || (facing < 0 && hitterX > bossX);
}

bool HitBoss(engine::Scene& scene, engine::SceneObject& boss, Victim& health, engine::Vec3 at,
             float damage, const BossHitLook& look, const BossHitFrom& hitter) {
    bool back = IsBackHit(boss, at.x, hitter.travel.x);
    float dealt = damage;
    engine::Color color = kDamageWhite;
    if (back) {
        if (look.critical) scene.Spawn(*look.critical, at, 0);
        color = kDamageOrange;
    } else {
        // The x scale carries the facing, so the effect moves to the boss's front: with scale -2
        // and a hit at x 5 it appears at 5 - 1.4 = 3.6.
        engine::Vec3 beside{at.x + kArmorEffectOffset * boss.LocalScale().x,
                            at.y + kArmorEffectOffset, at.z};
        if (look.armor) scene.Spawn(*look.armor, beside, 0);
        // Damage 10 against armour 15 gives 0, not -5. TakeHit is still called and the number
        // still appears.
        dealt = std::max(0.0f, damage - health.Armor());
    }
    health.TakeHit({.amount = dealt,
                    .source = hitter.source,
                    .critical = back,
                    .from = at.XY(),
                    .travel = hitter.travel});
    // Beside the boss at its own height, so the number reads next to it wherever it stands.
    engine::Vec3 bossAt = boss.Position();
    // The vertical scale is used so that the offset follows the boss's size but not its facing: at
    // scale 2 the number stands 3 units to the right, whichever way the boss looks.
    engine::Vec3 numberAt{bossAt.x + kNumberSideOffset * boss.LocalScale().y, bossAt.y, 0};
    if (engine::SceneObject* number = SpawnDamageNumber(
            scene, look.damageText, "-" + engine::FormatGeneral(dealt), color, numberAt)) {
        EnlargeNumber(*number, kNumberScale);
    }
    return back;
}

}  // namespace game
