// How the level pilot moves the hero toward its goal: climbs onto platforms (by a chain of
// them when the goal is out of one jump's reach), walks off them toward goals below, jumps
// for what hangs overhead and over low shots, and frees a hero caught on something.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/hero_reach.hpp"
#include "app/autoplay/level_pilot.hpp"

namespace app {
namespace {

constexpr float kClimbFrom = 0.9f;            // units outside a platform's edge a climb starts
constexpr float kStandingOnSomething = 0.5f;  // units over the ground that are not the ground
constexpr double kStuckAfter = 0.6;           // seconds of pushing without moving
// Pushed against the side or corner of a platform in the air, the hero hangs there on its
// friction, and neither a slide nor a jump gets him off: after this long the stick is let go.
constexpr double kBackOffAfter = 2.5;  // seconds of one stuck spell
constexpr double kBackOff = 0.3;       // seconds of pulling the other way
constexpr float kStuckRadius = 0.3f;   // units the hero stays within through such a spell
constexpr double kLongestDrop = 2;     // seconds a walk off a platform may take
constexpr int kOverheadTries = 3;      // jumps at something overhead before giving up
constexpr float kDodgeRange = 3;       // units: a shot nearer in x is jumped over
constexpr float kGapAhead = 1;         // units ahead of the feet a gap is jumped from

// Horizontal room between two platforms, 0 when they overlap in x.
float GapBetween(const SeenBox& a, const SeenBox& b) {
    return std::max({0.f, b.min.x - a.max.x, a.min.x - b.max.x});
}

// The platform to climb first on the way up to `target`: the first of the shortest chain of
// platforms, each within a jump of the one before (up, and across no more than a running
// jump carries), starting with one within reach of the feet. Null if there is no such chain.
const SeenBox* FirstStepUp(const WorldView& view, const SeenBox& target) {
    const std::vector<SeenBox>& boxes = view.platforms;
    std::vector<int> first(boxes.size(), -1);  // the chain's first platform, once reached
    std::vector<std::size_t> queue;
    auto within = [](float up) { return up > 0.3f && up <= reach::kDoubleJump; };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!within(boxes[i].max.y - view.hero.y)) continue;
        first[i] = static_cast<int>(i);
        queue.push_back(i);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        std::size_t i = queue[head];
        if (&boxes[i] == &target) return &boxes[static_cast<std::size_t>(first[i])];
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (first[j] >= 0 || !within(boxes[j].max.y - boxes[i].max.y)) continue;
            if (GapBetween(boxes[i], boxes[j]) > reach::kJumpAcross) continue;
            first[j] = first[i];
            queue.push_back(j);
        }
    }
    return nullptr;
}

}  // namespace

// The moves toward the goal, the first that applies taking the frame.
void LevelPilot::Steer(const WorldView& view, const Goal& goal, Controls& out) {
    if (StepOffEnemy(view, out)) return;
    if (!climb_.underWay && WalkToClimb(view, goal, out)) return;
    if (climb_.underWay) {
        JumpForPlatform(view, goal, out);
        return;
    }
    if (WalkOffPlatform(view, goal, out)) return;
    WalkTo(view, goal, out);
}

// Standing above the ground on no platform: on an enemy's head, where his shots do not reach
// it. Off it, away from the enemy nearest under him.
bool LevelPilot::StepOffEnemy(const WorldView& view, Controls& out) const {
    engine::Vec2 hero = view.hero;
    if (!view.HeroGrounded() || climb_.underWay ||
        hero.y <= view.groundTop + kStandingOnSomething || view.PlatformUnder(hero)) {
        return false;
    }
    float away = 1;
    float nearest = std::numeric_limits<float>::max();
    for (const SeenEnemy& e : view.enemies) {
        if (float d = Distance(e.position, hero); d < nearest) {
            nearest = d;
            away = hero.x >= e.position.x ? 1.f : -1.f;
        }
    }
    out.move = away;
    return true;
}

// A goal above the feet on a platform: climb there from beside the platform's edge, by the
// platforms between when it is out of reach. Walks to the stand a climb starts from (true),
// and starts the climb once there on the ground.
bool LevelPilot::WalkToClimb(const WorldView& view, const Goal& goal, Controls& out) {
    engine::Vec2 hero = view.hero;
    engine::Vec2 to = goal.at;
    bool grounded = view.HeroGrounded();
    const SeenBox* target = to.y > hero.y + reach::kStepUp ? view.PlatformUnder(to) : nullptr;
    const SeenBox* step =
        target && target->max.y > hero.y + 0.3f
            ? (target->max.y - hero.y > reach::kDoubleJump ? FirstStepUp(view, *target) : target)
            : nullptr;
    if (!step) {
        if (grounded && to.y > hero.y + reach::kSingleJump + reach::kHeight) {
            // Out of reach from here: no chain of platforms leads up to it and it hangs too
            // high to jump for (a pickup on a high ledge, a bomber up there). Left alone for a
            // while, or the hero would stand under it for good.
            missed_.Forget(goal.at, view.time);
        }
        return false;
    }
    const SeenBox* floor = view.PlatformUnder(hero);
    float outward = hero.x < step->CenterX() ? -1.f : 1.f;
    float edge = outward < 0 ? step->min.x : step->max.x;
    bool underneath =
        hero.x > step->min.x - reach::kHalfWidth && hero.x < step->max.x + reach::kHalfWidth;
    float standAt = edge + outward * (kClimbFrom + reach::kHalfWidth + (underneath ? 0.5f : 0.f));
    // On a platform the stand is on it: the rest of the way is a running jump.
    if (floor) standAt = std::clamp(standAt, floor->min.x + 0.3f, floor->max.x - 0.3f);
    if (std::abs(hero.x - standAt) > 0.35f) {
        out.move = hero.x < standAt ? 1.f : -1.f;
        return true;
    }
    if (grounded) {
        climb_.underWay = true;
        climb_.box = *step;
        climb_.jumps = 0;
    }
    return false;
}

// The climb under way: a jump, a double jump at the top of the first, and in over the
// platform, until the hero lands.
void LevelPilot::JumpForPlatform(const WorldView& view, const Goal& goal, Controls& out) {
    engine::Vec2 hero = view.hero;
    bool grounded = view.HeroGrounded();
    const SeenBox& box = climb_.box;
    float outward = climb_.jumps == 0 ? (hero.x < box.CenterX() ? -1.f : 1.f) : climb_.side;
    climb_.side = outward;
    bool above = hero.y > box.max.y + 0.05f;
    if (climb_.jumps == 0 && !jumpHeldLastFrame_) {
        out.jump = true;
        climb_.jumps = 1;
    } else if (climb_.jumps == 1 && !above && view.heroVelocity.y < 1.f && !jumpHeldLastFrame_ &&
               !grounded) {
        out.jump = true;  // the double jump at the top of the first
        climb_.jumps = 2;
    }
    // In once the feet have risen past the platform's underside: against its side the hero
    // slides up (platforms have no friction) and over the top; earlier, his head would meet
    // the underside.
    if (above || hero.y > box.min.y - 0.1f) out.move = -outward;
    if (grounded && climb_.jumps > 0 && !out.jump && view.heroVelocity.y <= 0 &&
        !jumpHeldLastFrame_) {
        climb_.underWay = false;  // landed: on the platform or not, look again
        // Landed below it: that goal is out of reach from here for a while.
        if (hero.y < box.max.y - 0.3f) missed_.Forget(goal.at, view.time);
    }
}

// A goal below, under the platform the hero stands on: off the nearer edge first, and on
// that way until he has dropped (past the edge the platform is no longer under him).
bool LevelPilot::WalkOffPlatform(const WorldView& view, const Goal& goal, Controls& out) {
    engine::Vec2 hero = view.hero;
    engine::Vec2 to = goal.at;
    if (to.y < hero.y - reach::kStepUp) {
        if (const SeenBox* floor = view.PlatformUnder(hero)) {
            if (to.x > floor->min.x - reach::kHalfWidth &&
                to.x < floor->max.x + reach::kHalfWidth) {
                if (drop_.direction == 0) {
                    drop_.direction = hero.x - floor->min.x < floor->max.x - hero.x ? -1 : 1;
                    drop_.from = floor->max.y;
                    drop_.startedAt = view.time;
                }
            }
        }
    }
    if (drop_.direction == 0) return false;
    // Given up after a while: something stands in the way.
    if (hero.y > drop_.from - 0.5f && view.time - drop_.startedAt < kLongestDrop) {
        out.move = static_cast<float>(drop_.direction);
        return true;
    }
    drop_.direction = 0;
    return false;
}

// Along the ground toward the goal, over the gaps on the way. Something hanging in the air
// over the hero (a mushroom grows where it was put, platform or not): a jump takes it, and
// after a few that do not, it is left alone for a while.
void LevelPilot::WalkTo(const WorldView& view, const Goal& goal, Controls& out) {
    engine::Vec2 hero = view.hero;
    engine::Vec2 to = goal.at;
    float dx = to.x - hero.x;
    if (std::abs(dx) > goal.nearEnough) out.move = dx > 0 ? 1.f : -1.f;
    JumpGaps(view, out);
    bool overhead = to.y > hero.y + reach::kStepUp &&
                    to.y < hero.y + reach::kSingleJump + reach::kHeight && std::abs(dx) < 0.6f;
    if (overhead && view.HeroGrounded() && !jumpHeldLastFrame_) {
        out.jump = true;
        if (Distance(to, overheadGoal_) > 0.5f) {
            overheadGoal_ = to;
            overheadJumps_ = 0;
        }
        if (++overheadJumps_ > kOverheadTries) {
            missed_.Forget(to, view.time);
            overheadJumps_ = 0;
        }
    }
}

// A gap in the ground ahead: over it with a running jump, and a double jump at the top of
// the first while still over it, when the ground goes on within a jump; else the hero stops
// at the edge.
void LevelPilot::JumpGaps(const WorldView& view, Controls& out) {
    engine::Vec2 hero = view.hero;
    bool grounded = view.HeroGrounded();
    if (grounded) gapJumps_ = 0;
    bool onPlatform = view.PlatformUnder(hero) != nullptr;
    if (!grounded && gapJumps_ == 1 && !view.GroundAt(hero.x) && !onPlatform &&
        view.heroVelocity.y < 1.f && !jumpHeldLastFrame_) {
        out.jump = true;
        gapJumps_ = 2;
        return;
    }
    if (out.move == 0 || !grounded || onPlatform || view.GroundAt(hero.x + out.move * kGapAhead)) {
        return;
    }
    bool landing = false;
    for (float d = kGapAhead; d <= reach::kJumpAcross + kGapAhead; d += 0.5f) {
        landing |= view.GroundAt(hero.x + out.move * d + out.move * reach::kHalfWidth * 2);
    }
    if (!landing) {
        out.move = 0;
    } else if (!jumpHeldLastFrame_) {
        out.jump = true;
        gapJumps_ = 1;
    }
}

// A shot flying in low: over it with a jump, and a second one at the top of the first while
// it is still close. Climbs have their own jumps.
void LevelPilot::Dodge(const WorldView& view, Controls& out) {
    if (climb_.underWay || jumpHeldLastFrame_) return;
    bool grounded = view.HeroGrounded();
    for (engine::Vec2 shot : view.enemyShots) {
        engine::Vec2 d = shot - view.hero;
        if (std::abs(d.x) > kDodgeRange || d.y < -0.5f || d.y > 2.5f) continue;
        if (grounded) {
            out.jump = true;
            dodgeJumps_ = 1;
        } else if (dodgeJumps_ == 1 && view.heroVelocity.y < 1.f) {
            out.jump = true;
            dodgeJumps_ = 2;
        }
        return;
    }
    if (grounded) dodgeJumps_ = 0;
}

// A hero who pushes and does not move is caught on something, or lost his steering to a hit
// in the air: a slide gives it back, a jump gets over the rest. One who stays where he is for
// a while however he pushes (hanging on a platform's side or corner, where a slide may
// flick his speed for a frame but not free him) is let go of the wall.
void LevelPilot::Unstick(const WorldView& view, Controls& out) {
    if (view.time < backOffUntil_) {
        out.move = backOffMove_;
        return;
    }
    bool pushing = out.move != 0 && !climb_.underWay;
    if (!pushing) {
        stuckSince_ = -1;
        stuckFirst_ = -1;
        return;
    }
    if (stuckFirst_ < 0 || Distance(view.hero, stuckAt_) > kStuckRadius) {
        stuckFirst_ = view.time;
        stuckAt_ = view.hero;
    }
    if (view.time - stuckFirst_ >= kBackOffAfter) {
        backOffMove_ = out.move > 0 ? -1.f : 1.f;
        backOffUntil_ = view.time + kBackOff;
        out.move = backOffMove_;
        stuckSince_ = -1;
        stuckFirst_ = -1;
        return;
    }
    if (std::abs(view.heroVelocity.x) >= 0.5f) {
        stuckSince_ = -1;
        return;
    }
    if (stuckSince_ < 0) stuckSince_ = view.time;
    if (view.time - stuckSince_ < kStuckAfter) return;
    if (!slideHeldLastFrame_) {
        out.slide = true;
    } else if (!jumpHeldLastFrame_) {
        out.jump = true;
    }
    stuckSince_ = view.time - kStuckAfter / 2;
}

}  // namespace app
