#pragma once

// A hitter lowers its victim's own health field and may call its DamageEffect; the victim
// checks its health on its next frame tick and runs its death there. The hitters (the
// hero's shots, the enemies' shots, the bosses' attacks) and their victims (the hero, the
// regular enemies, the bosses) live in different folders: this is the door between them.

#include "engine/core/component.hpp"

namespace game {

struct HitReport;

/// The health component of whatever can be hit: PlayerHealth, TestHealth and BOSSHealth.
class Victim : public engine::Component {
  public:
    /// How hitters strike: tells the run's hit observer, if the program gave one, and
    /// lowers the health by `hit.amount`.
    void TakeHit(const HitReport& hit);
    /// Lowers the victim's health field by `amount` (hit points; never checked here).
    virtual void LoseHealth(float amount) = 0;
    /// A short loss of steering, seconds. A victim without one (a boss) ignores it.
    virtual void DamageEffect(float /*seconds*/) {}
    /// What a hit that is not from behind loses on the way: a boss's armour, 0 for others.
    virtual float Armor() const { return 0; }
    /// Whether it has not died yet.
    virtual bool IsAlive() const = 0;
};

}  // namespace game
