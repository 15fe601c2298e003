#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class CuePlayer;
struct ShotTarget;

/// The one area-damage explosion of the game (the hero's rockets and rounds, the bomber's
/// grenade, boss 4's glove). Its spawner sets `damage` and `explosionForce` right after
/// spawning it. While it lasts, every enemy or boss its trigger meets loses `damage` (a boss
/// through its armour unless hit in the back) and is pushed away; the hero is pushed up and
/// away and loses steering for 1 s, and loses health only when `damagePlayer` is set (or the
/// explosion is a glove's), once per explosion however often his body touches it again.
/// Each boss contact cuts the force to a tenth for the rest of its life.
class MyExplosionScript : public engine::Component {
  public:
    float explosionForce = 0;   ///< push speed, units/s; a tenth after each boss contact
    engine::Vec3 expDir;        ///< direction of the last push
    float disableTime = 0.3f;   ///< seconds the explosion stays
    float damage = 0;           ///< to enemies, bosses and (when allowed) the hero
    bool damagePlayer = false;  ///< also hurts the hero (the bomber's grenade)
    const engine::Template* bossExplosionParticle = nullptr;  ///< hit in a boss's back
    const engine::Template* armorPrefab = nullptr;            ///< hit on a boss's armour
    const engine::Template* damageText = nullptr;             ///< floating number
    engine::Ref<CuePlayer> soundManager;                      ///< found on activation

    static void Describe(engine::Describer<MyExplosionScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    void HitEnemy(engine::SceneObject& target, const ShotTarget& shot);
    void HitHero(engine::SceneObject& hero);
    /// Unit vector from the explosion to `to`, as the push direction.
    engine::Vec2 PushDirection(engine::Vec2 to);
    engine::Routine DisableExplosion();

    // The hero has been hit: a blast hurts him once, also when his body leaves its reach and
    // comes back, or his collider is rebuilt (as when he dies) while it lasts.
    bool heroHit_ = false;
};

}  // namespace game
