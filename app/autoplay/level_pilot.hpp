#pragma once

#include "app/autoplay/controls.hpp"
#include "app/autoplay/goal_strategies.hpp"
#include "app/autoplay/inventory_pilot.hpp"
#include "app/autoplay/situation.hpp"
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
    /// Whether this visit ended in a death the bot left for the menu.
    bool DiedOut() const { return diedOut_; }

    /// After a death with no revive left: to the menu (true) or the level again (false).
    void SetBackToMenuAfterDeath(bool back) { backToMenuAfterDeath_ = back; }

    /// Forgets the level (a new scene, or the same level started again).
    void Reset() {
        const bool back = backToMenuAfterDeath_;
        *this = LevelPilot{};
        backToMenuAfterDeath_ = back;
    }

  private:
    /// The steps of a climb onto a platform; the platform holds until the hero lands.
    struct Climb {
        bool underWay = false;
        SeenBox box;      ///< the platform of the climb under way
        float side = -1;  ///< the side of it the climb started from, -1 left, 1 right
        int jumps = 0;    ///< jumps made in this climb
    };
    /// A walk off a platform toward a goal below.
    struct Drop {
        int direction = 0;  ///< -1 or 1 while under way
        float from = 0;     ///< the top of that platform
        double startedAt = 0;
    };

    bool AnswerPanels(const WorldView& view, Controls& out);
    Situation Look(const WorldView& view);
    Goal ChooseGoal(const WorldView& view);

    void Steer(const WorldView& view, const Goal& goal, Controls& out);
    bool StepOffEnemy(const WorldView& view, Controls& out) const;
    bool WalkToClimb(const WorldView& view, const Goal& goal, Controls& out);
    void JumpForPlatform(const WorldView& view, const Goal& goal, Controls& out);
    bool WalkOffPlatform(const WorldView& view, const Goal& goal, Controls& out);
    void WalkTo(const WorldView& view, const Goal& goal, Controls& out);

    void Aim(const WorldView& view, Controls& out);
    void JumpGaps(const WorldView& view, Controls& out);
    void Dodge(const WorldView& view, Controls& out);
    void Unstick(const WorldView& view, Controls& out);

    // The goals, and what they share.
    Goals goals_;
    MissedPlaces missed_;
    HouseDoor door_;
    BossWatch bossWatch_;
    InventoryPilot inventory_;
    bool levelWon_ = false;

    // The panels.
    int revivesAsked_ = 0;
    bool noMoreRevives_ = false;
    bool finished_ = false;
    bool diedOut_ = false;
    bool backToMenuAfterDeath_ = false;
    double lastTapAt_ = -1;

    // The moves.
    Climb climb_;
    Drop drop_;
    int dodgeJumps_ = 0;
    int gapJumps_ = 0;
    engine::Vec2 overheadGoal_;  ///< what the last jumps for something overhead were for
    int overheadJumps_ = 0;
    bool jumpHeldLastFrame_ = false;
    bool slideHeldLastFrame_ = false;
    double stuckSince_ = -1;
    double stuckFirst_ = -1;    // when this spell of pushing without getting anywhere began
    engine::Vec2 stuckAt_;      // where the hero was then
    double backOffUntil_ = -1;  // pulling the stick the other way until then
    float backOffMove_ = 0;
};

}  // namespace app
