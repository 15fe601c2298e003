#pragma once

#include <optional>

#include "app/autoplay/situation.hpp"

// The reasons the level pilot has to go somewhere, one small strategy each. Goals asks them
// in their order of importance; each answers with a goal, or with none to let the next one
// choose.

namespace app {

/// Once the level is won: into the house, which ends it.
struct EndLevel {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// A thrown hat follows the hero for a while and then goes back, and it flies only a little
/// faster than he runs: run from it until it turns, firing on the way.
class OutrunHat {
  public:
    std::optional<Goal> Choose(const Situation& s);

  private:
    double thrownAt_ = -1;  ///< when the hat in the air now came, -1 while none flies
};

/// Between the first waves: to the house, where the inventory holds the best weapon.
struct FetchBestWeapon {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// Khinkali count once banked: home with them when enough are carried (fewer while it is
/// quiet, any once the wave is over and none is left to pick up), unless something lies
/// close by.
struct BankKhinkali {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// A hurt hero walks to a mushroom: any when badly hurt, else one nearby.
struct Heal {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// Khinkali and then coins nearby: all of them once the wave is over, only those close by
/// during a boss fight.
struct CollectPickups {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// An enemy on a platform above is fought from up there (a boss is not: see StandOff).
struct ClimbToEnemy {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// A boss whose bar has stood still for long is out of the shots' way where it is (held low
/// under a platform, say): the fight moves to its other side, where it follows the hero.
class CircleStaleBoss {
  public:
    std::optional<Goal> Choose(const Situation& s);

  private:
    float moveTo_ = 0;       ///< x of the other side of a boss the shots do not reach
    double moveUntil_ = -1;  ///< the walk there gives up then
};

/// The fight from a distance: a stand at the enemy's side with room behind it, held while it
/// is good. Always has a goal while there is an enemy to fight.
struct StandOff {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// With nobody to fight: wait beside the house.
struct WaitByHouse {
    std::optional<Goal> Choose(const Situation& s) const;
};

/// Every strategy, each with its own memory of the level visit.
class Goals {
  public:
    /// The goal of the first strategy, in order of importance, that has one.
    std::optional<Goal> Choose(const Situation& s);

  private:
    EndLevel endLevel_;
    OutrunHat outrunHat_;
    FetchBestWeapon fetchBestWeapon_;
    BankKhinkali bankKhinkali_;
    Heal heal_;
    CollectPickups collectPickups_;
    ClimbToEnemy climbToEnemy_;
    CircleStaleBoss circleStaleBoss_;
    StandOff standOff_;
    WaitByHouse waitByHouse_;
};

}  // namespace app
