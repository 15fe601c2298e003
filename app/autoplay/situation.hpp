#pragma once

#include <limits>
#include <vector>

#include "app/autoplay/world_view.hpp"

namespace app {

/// Units: an enemy nearer than this hurts; the bot steps back, and fights it before a boss.
inline constexpr float kCloseRange = 3.5f;

/// Where the bot means to stand.
struct Goal {
    engine::Vec2 at;       ///< where to stand
    float nearEnough = 0;  ///< units in x that count as there
};

/// Places the bot failed to reach, or cannot, each left alone for a while.
class MissedPlaces {
  public:
    /// Leaves `place` alone until a while after `time`.
    void Forget(engine::Vec2 place, double time);
    /// Whether `p` is not a place given up on at `time`.
    bool Reachable(engine::Vec2 p, double time) const;
    bool AnyReachable(const std::vector<engine::Vec2>& places, double time) const;

  private:
    struct Missed {
        engine::Vec2 at;
        double until = 0;
    };
    std::vector<Missed> missed_;
};

/// The way into the house. Only coming in counts (banking, the level's end), so a hero who
/// is inside already steps out and comes in again.
class HouseDoor {
  public:
    Goal Enter(const WorldView& view);

  private:
    bool leaving_ = false;
};

/// How the fight with a boss goes: its bar as it was when it last went down, and when.
struct BossWatch {
    float health = -1;  ///< -1 until a boss is seen
    double hitAt = 0;   ///< seconds of the view's clock
};

/// What the goal strategies look at in one frame: the view, the enemies that matter and the
/// parts of the pilot's memory that more than one of them uses (and may change).
struct Situation {
    const WorldView& view;
    const MissedPlaces& missed;
    HouseDoor& door;
    BossWatch& bossWatch;
    bool levelWon = false;          ///< the reminder panel has shown: into the house
    bool inventoryPending = false;  ///< the inventory is still to be looked in
    const SeenEnemy* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    const SeenEnemy* boss = nullptr;
    /// The enemy to fight: the nearest one, but a boss before the others unless one of them
    /// is close (a boss kills by its time: it must be hit from the moment it comes).
    const SeenEnemy* target = nullptr;
    /// No enemy within a little more than the gun's sight.
    bool quiet = false;

    engine::Vec2 Hero() const { return view.hero; }
    bool Reachable(engine::Vec2 p) const { return missed.Reachable(p, view.time); }
};

}  // namespace app
