#pragma once

#include <vector>

#include "app/autoplay/controls.hpp"
#include "app/autoplay/inventory_pilot.hpp"
#include "app/autoplay/world_view.hpp"

namespace app {

/// How the bot plays a level, one frame at a time, from what it sees: it answers the panels
/// (tutorial, die panel and revive video, pause), fights the nearest enemy from a distance,
/// picks up what lies about, takes the khinkali it carries to the house, climbs onto the
/// platforms in the way, jumps over gaps and low shots and, once the level is won, walks
/// into the house.
class LevelPilot {
  public:
    /// Khinkali carried before the bot takes them home while no enemy is close.
    static constexpr int kBankWhenQuiet = 3;
    /// Khinkali carried before the bot takes them home whatever goes on.
    static constexpr int kBankAlways = 10;
    /// Revives asked for in one visit of a level (the level grants two videos).
    static constexpr int kRevivesPerVisit = 2;

    Controls Decide(const WorldView& view);

    /// Whether the level-complete panel has shown in this visit.
    bool Finished() const { return finished_; }

    /// Forgets the level (a new scene, or the same level started again).
    void Reset() { *this = LevelPilot{}; }

  private:
    struct Goal {
        engine::Vec2 at;       ///< where to stand
        float nearEnough = 0;  ///< units in x that count as there
    };

    bool AnswerPanels(const WorldView& view, Controls& out);
    Goal ChooseGoal(const WorldView& view);
    Goal EnterHouse(const WorldView& view);
    /// Whether `p` is not a place a climb just failed to reach.
    bool Reachable(engine::Vec2 p, double time) const;
    bool AnyReachable(const std::vector<engine::Vec2>& places, double time) const;
    /// Leaves the goal at `place` alone for a while: the bot failed to reach it, or cannot.
    void Forget(engine::Vec2 place, double time);
    void Steer(const WorldView& view, const Goal& goal, Controls& out);
    void Aim(const WorldView& view, Controls& out);
    void JumpGaps(const WorldView& view, Controls& out);
    void Dodge(const WorldView& view, Controls& out);
    void Unstick(const WorldView& view, Controls& out);

    struct Missed {
        engine::Vec2 at;
        double until = 0;
    };
    std::vector<Missed> missed_;
    InventoryPilot inventory_;
    int revivesAsked_ = 0;
    bool noMoreRevives_ = false;
    bool levelWon_ = false;
    bool finished_ = false;
    bool leavingHouse_ = false;
    bool climbing_ = false;
    SeenBox climbBox_;      ///< the platform of the climb under way
    float climbSide_ = -1;  ///< the side of it the climb started from, -1 left, 1 right
    int jumpsThisClimb_ = 0;
    int dodgeJumps_ = 0;
    int gapJumps_ = 0;
    engine::Vec2 overheadGoal_;  ///< what the last jumps for something overhead were for
    int overheadJumps_ = 0;
    int dropDirection_ = 0;  ///< -1 or 1 while walking off a platform toward a goal below
    float dropFrom_ = 0;     ///< the top of that platform
    double dropStartedAt_ = 0;
    double hatThrownAt_ = -1;  ///< when the hat in the air now came, -1 while none flies
    float bossHealth_ = -1;    ///< the boss's bar when it last went down
    double bossHitAt_ = 0;
    float bossMoveTo_ = 0;       ///< x of the other side of a boss the shots do not reach
    double bossMoveUntil_ = -1;  ///< the walk there gives up then
    bool jumpHeldLastFrame_ = false;
    bool slideHeldLastFrame_ = false;
    double stuckSince_ = -1;
    double stuckFirst_ = -1;    // when this spell of pushing without getting anywhere began
    engine::Vec2 stuckAt_;      // where the hero was then
    double backOffUntil_ = -1;  // pulling the stick the other way until then
    float backOffMove_ = 0;
    double lastTapAt_ = -1;
};

}  // namespace app
