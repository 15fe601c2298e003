#include "app/autoplay/level_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr double kTapPause = 0.3;     // seconds between two taps: each panel answers first
constexpr float kSightRange = 9.5f;   // units: the hero's auto-aim looks 10 units far
constexpr float kCloseRange = 3.5f;   // units: nearer than this an enemy hurts, step back
constexpr float kStandOff = 6;        // units: where the bot likes to stand from an enemy
constexpr float kHalfWidth = 0.45f;   // units: half the hero's width, with a margin
constexpr float kClimbFrom = 0.9f;    // units outside a platform's edge a climb starts
constexpr float kSingleReach = 3.1f;  // units a first jump lifts the feet, with a margin
constexpr float kDoubleReach = 5.5f;  // units a jump and a double jump lift the feet
constexpr float kStepUp = 1.2f;       // units above the feet that need a climb
constexpr double kStuckAfter = 0.6;   // seconds of pushing without moving
constexpr double kBossMissAfter = 2;  // seconds of a boss's bar standing still while firing
constexpr float kDodgeRange = 3;
constexpr double kLongestDrop = 2;
constexpr double kHatChase = 2.6;      // seconds a thrown hat follows the hero, and a margin
constexpr float kBossStandOff = 8.5f;  // units from a boss the bot fights it at
constexpr float kBossRoom = 8;         // units of room behind that stand the bot keeps
constexpr double kForgetMissAfter =
    15;  // seconds a pickup missed by a climb is left alone    // seconds a walk off a platform may
         // take      // units: a shot nearer than this in x is jumped over

// The platform something at `p` stands on (its top within half a unit below p), if any.
const SeenBox* PlatformUnder(const WorldView& view, engine::Vec2 p) {
    const SeenBox* best = nullptr;
    for (const SeenBox& box : view.platforms) {
        if (p.x < box.min.x - 0.3f || p.x > box.max.x + 0.3f) continue;
        if (p.y < box.max.y - 0.6f || p.y > box.max.y + 1.5f) continue;
        if (!best || box.max.y > best->max.y) best = &box;
    }
    return best;
}

// A platform to climb first when `target` stands too high above the feet to reach: one whose
// top is within reach now and from which the target's platform is within reach, nearest to
// the target's platform.
const SeenBox* SteppingStone(const WorldView& view, const SeenBox& target) {
    const SeenBox* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (const SeenBox& box : view.platforms) {
        if (&box == &target) continue;
        float up = box.max.y - view.hero.y;
        if (up <= 0 || up > kDoubleReach || target.max.y - box.max.y > kDoubleReach) continue;
        float gap = std::abs(box.CenterX() - target.CenterX());
        if (gap < bestGap) {
            bestGap = gap;
            best = &box;
        }
    }
    return best;
}

}  // namespace

Controls LevelPilot::Decide(const WorldView& view) {
    Controls out;
    if (AnswerPanels(view, out)) return out;
    if (!view.hasHero || !view.heroAlive) {
        climbing_ = false;
        return out;
    }
    Goal goal = ChooseGoal(view);
    Steer(view, goal, out);
    Aim(view, out);
    Dodge(view, out);
    Unstick(view, out);
    jumpHeldLastFrame_ = out.jump;
    slideHeldLastFrame_ = out.slide;
    return out;
}

// The panels, in the order they can stack up. One tap at a time, with a pause between taps.
bool LevelPilot::AnswerPanels(const WorldView& view, Controls& out) {
    if (view.Panel("ReminderPanel")) levelWon_ = true;
    auto tap = [&](std::string_view suffix) {
        const std::string* path = view.FindButton(suffix);
        if (!path) return false;
        if (view.time - lastTapAt_ >= kTapPause) {
            out.taps.push_back(*path);
            lastTapAt_ = view.time;
        }
        return true;
    };
    if (!view.adCountdown.empty()) {
        // A video closed before its countdown ends pays nothing: wait for the thanks.
        if (view.adCountdown.rfind("ends in", 0) != 0) tap("AdScreen/AdCloseButton");
        return true;
    }
    if (tap("TutorialCloseButton")) return true;
    if (view.HasButton("AdsLimitPanelCloseButton") || view.HasButton("NoAdPanelCloseButton")) {
        noMoreRevives_ = true;
        return tap("AdsLimitPanelCloseButton") || tap("NoAdPanelCloseButton");
    }
    if (view.HasButton("LevelCompletePanel/Box/Frame/Line/Inner/CompleteMainMenuButton")) {
        finished_ = true;
        return tap("CompleteMainMenuButton");
    }
    if (view.Panel("AdPanel")) {
        return noMoreRevives_ ? tap("AdPanel/Box/Frame/Line/Inner/AdCloseButton")
                              : tap("WatchAdButton");
    }
    if (view.HasButton("ReviveButton")) {
        if (!noMoreRevives_ && revivesAsked_ < kRevivesPerVisit) {
            if (view.time - lastTapAt_ >= kTapPause) ++revivesAsked_;
            return tap("ReviveButton");
        }
        bool tapped = tap("TryAgainButton");
        if (tapped && !out.taps.empty()) {
            double at = lastTapAt_;
            Reset();
            lastTapAt_ = at;
        }
        return tapped;
    }
    if (tap("ResumeButton")) return true;
    if (inventory_.Decide(view, out)) return true;
    if (view.Panel("InventoryPanel")) return tap("InventoryPanel/Box/CloseButton");
    return false;
}

LevelPilot::Goal LevelPilot::ChooseGoal(const WorldView& view) {
    engine::Vec2 hero = view.hero;
    if (levelWon_ && view.hasHouse) return EnterHouse(view);

    // The enemy to fight: the nearest one, but a boss before the others unless one of them
    // is close (a boss kills by its time: it must be hit from the moment it comes).
    const SeenEnemy* nearest = nullptr;
    const SeenEnemy* boss = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const SeenEnemy& e : view.enemies) {
        float d = Distance(e.position, hero);
        if (e.boss) boss = &e;
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = &e;
        }
    }
    const SeenEnemy* target = boss && nearestDistance > kCloseRange + 1 ? boss : nearest;

    // A thrown hat follows the hero for a while and then goes back, and it flies only a
    // little faster than he runs: run from it until it turns, firing on the way.
    if (view.hats.empty()) {
        hatThrownAt_ = -1;
    } else if (hatThrownAt_ < 0) {
        hatThrownAt_ = view.time;
    }
    if (hatThrownAt_ >= 0 && view.time - hatThrownAt_ < kHatChase) {
        engine::Vec2 hat = view.hats.front();
        float away = hero.x >= hat.x ? 1.f : -1.f;
        float room = away > 0 ? view.rightWall - hero.x : hero.x - view.leftWall;
        if (room > 1.5f) return {{hero.x + away * 30, hero.y}, 0};
    }
    bool quiet = !nearest || nearestDistance > kSightRange + 2;
    // Between the first waves: to the house, where the inventory holds the best weapon.
    if (view.hasHouse && inventory_.Pending() && view.Panel("CooldownPanel") && quiet) {
        return EnterHouse(view);
    }
    if (view.hasHouse && view.carriedKhinkali > 0 && !boss &&
        (view.carriedKhinkali >= kBankAlways || (quiet && view.carriedKhinkali >= kBankWhenQuiet) ||
         (view.enemies.empty() && !AnyReachable(view.khinkali, view.time)))) {
        // Something lying close by is worth the detour first.
        bool pickupNear = false;
        for (const auto* list : {&view.khinkali, &view.coins}) {
            for (engine::Vec2 p : *list)
                pickupNear |= Distance(p, hero) < 2.5f && Reachable(p, view.time);
        }
        if (!pickupNear || !view.enemies.empty()) return EnterHouse(view);
    }

    // Healing first when hurt, then khinkali and coins nearby (all of them once the wave is
    // over, only those close by during a boss fight), else the fight.
    auto nearestOf = [&](const std::vector<engine::Vec2>& list, float within) {
        const engine::Vec2* best = nullptr;
        float bestDistance = within;
        for (const engine::Vec2& p : list) {
            float d = Distance(p, hero);
            if (d < bestDistance && Reachable(p, view.time)) {
                bestDistance = d;
                best = &p;
            }
        }
        return best;
    };
    float reach = view.enemies.empty() ? 80.f : boss ? 1.5f : 4.f;
    if (view.health < 0.6f) {
        float within = view.health < 0.35f ? 80.f : boss ? 5.f : 10.f;
        if (const engine::Vec2* m = nearestOf(view.mushrooms, within)) return {*m, 0.3f};
    }
    if (const engine::Vec2* k = nearestOf(view.khinkali, reach * 2)) return {*k, 0.3f};
    if (const engine::Vec2* c = nearestOf(view.coins, reach)) return {*c, 0.3f};

    if (target) {
        engine::Vec2 e = target->position;
        float side = hero.x < e.x ? -1.f : 1.f;  // the side of the enemy the hero is on
        float dx = std::abs(e.x - hero.x);
        bool raised = e.y > hero.y + kStepUp && PlatformUnder(view, e) != nullptr;
        if (raised && !target->boss) return {e, 0.8f};
        // Keep away from walls: with no room behind, pass under the enemy to the other side.
        // A boss is fought from farther, with room behind to run from its hat.
        float standOff = target->boss ? kBossStandOff : kStandOff;
        float room = target->boss ? kBossRoom : 1.5f;
        float standX = e.x + side * standOff;
        if (standX < view.leftWall + room || standX > view.rightWall - room) {
            standX = e.x - side * standOff;
        }
        // A boss is fought from the ground, where its shots and the hero's meet it.
        float standY = target->boss ? e.y : hero.y;
        float tooClose = target->boss ? kBossStandOff - 2.5f : kCloseRange;
        if (dx < tooClose || dx > kSightRange - 1 || (target->boss && hero.y > e.y + kStepUp)) {
            return {{standX, standY}, 1.0f};
        }
        return {hero, 100.f};  // in a good spot: hold it
    }
    if (view.hasHouse) return {{view.house.max.x + 3, 0}, 1.5f};
    return {hero, 100.f};
}

bool LevelPilot::AnyReachable(const std::vector<engine::Vec2>& places, double time) const {
    return std::any_of(places.begin(), places.end(),
                       [&](engine::Vec2 p) { return Reachable(p, time); });
}

bool LevelPilot::Reachable(engine::Vec2 p, double time) const {
    for (const Missed& m : missed_) {
        if (time < m.until && Distance(m.at, p) < 1.f) return false;
    }
    return true;
}

// Into the house. Only coming in counts (banking, the level's end), so a hero who is inside
// already steps out and comes in again.
LevelPilot::Goal LevelPilot::EnterHouse(const WorldView& view) {
    if (view.HeroInHouse() && !leavingHouse_) leavingHouse_ = true;
    float outside = view.house.max.x + 1.5f;
    if (leavingHouse_) {
        if (view.hero.x >= outside - 0.2f) leavingHouse_ = false;
        return {{outside, view.house.min.y}, 0.2f};
    }
    return {{view.house.CenterX(), view.house.min.y}, 0.3f};
}

void LevelPilot::Steer(const WorldView& view, const Goal& goal, Controls& out) {
    engine::Vec2 hero = view.hero;
    bool grounded = std::abs(view.heroVelocity.y) < 0.05f;
    engine::Vec2 to = goal.at;

    // A goal above the feet on a platform: climb there from beside the platform's edge, or
    // first onto a lower platform when it is out of reach.
    const SeenBox* platform = to.y > hero.y + kStepUp ? PlatformUnder(view, to) : nullptr;
    if (platform && platform->max.y - hero.y > kDoubleReach && !climbing_) {
        platform = SteppingStone(view, *platform);
    }
    if (platform && platform->max.y > hero.y + 0.3f) {
        float edge = hero.x < platform->CenterX() ? platform->min.x : platform->max.x;
        float outward = hero.x < platform->CenterX() ? -1.f : 1.f;
        bool above = hero.y > platform->max.y + 0.15f;
        if (!climbing_) {
            float from = edge + outward * (kClimbFrom + kHalfWidth);
            bool underneath =
                hero.x > platform->min.x - kHalfWidth && hero.x < platform->max.x + kHalfWidth;
            float standAt = underneath ? edge + outward * (kClimbFrom + kHalfWidth + 0.5f) : from;
            if (std::abs(hero.x - standAt) > 0.35f) {
                out.move = hero.x < standAt ? 1.f : -1.f;
                return;
            }
            if (grounded) {
                climbing_ = true;
                jumpsThisClimb_ = 0;
            }
        }
        if (climbing_) {
            if (jumpsThisClimb_ == 0 && !jumpHeldLastFrame_) {
                out.jump = true;
                jumpsThisClimb_ = 1;
            } else if (jumpsThisClimb_ == 1 && !above && view.heroVelocity.y < 1.f &&
                       !jumpHeldLastFrame_ && !grounded) {
                out.jump = true;  // the double jump at the top of the first
                jumpsThisClimb_ = 2;
            }
            if (above) out.move = -outward;
            if (grounded && jumpsThisClimb_ > 0 && !out.jump && view.heroVelocity.y <= 0 &&
                !jumpHeldLastFrame_) {
                climbing_ = false;  // landed: on the platform or not, look again
                // Landed below it: that goal is out of reach from here for a while.
                if (hero.y < platform->max.y - 0.3f) {
                    std::erase_if(missed_, [&](const Missed& m) { return view.time >= m.until; });
                    missed_.push_back({goal.at, view.time + kForgetMissAfter});
                }
            }
            return;
        }
    }
    climbing_ = false;
    // A goal below, under the platform the hero stands on: off the nearer edge first, and on
    // that way until he has dropped (past the edge the platform is no longer under him).
    if (to.y < hero.y - kStepUp) {
        if (const SeenBox* floor = PlatformUnder(view, hero)) {
            if (to.x > floor->min.x - kHalfWidth && to.x < floor->max.x + kHalfWidth) {
                if (dropDirection_ == 0) {
                    dropDirection_ = hero.x - floor->min.x < floor->max.x - hero.x ? -1 : 1;
                    dropFrom_ = floor->max.y;
                    dropStartedAt_ = view.time;
                }
            }
        }
    }
    if (dropDirection_ != 0) {
        // Given up after a while: something stands in the way.
        if (hero.y > dropFrom_ - 0.5f && view.time - dropStartedAt_ < kLongestDrop) {
            out.move = static_cast<float>(dropDirection_);
            return;
        }
        dropDirection_ = 0;
    }
    float dx = to.x - hero.x;
    if (std::abs(dx) > goal.nearEnough) out.move = dx > 0 ? 1.f : -1.f;
}

// Light weapons aim by themselves: hold the fire button while an enemy is in sight. Heavy
// ones aim with the aim joystick, at the nearest enemy.
void LevelPilot::Aim(const WorldView& view, Controls& out) {
    const SeenEnemy* target = nullptr;
    float best = kSightRange + 0.5f;
    for (const SeenEnemy& e : view.enemies) {
        float d = Distance(e.position, view.hero);
        if (d < best) {
            best = d;
            target = &e;
        }
    }
    if (!target) return;
    out.fire = true;
    // A boss whose bar stands still is out of the shots' line: jumping lifts the arm.
    if (target->boss) {
        if (target->health < bossHealth_ - 0.001f || bossHealth_ < 0) {
            bossHealth_ = target->health;
            bossHitAt_ = view.time;
        }
        bool grounded = std::abs(view.heroVelocity.y) < 0.05f;
        if (view.time - bossHitAt_ > kBossMissAfter && grounded && !jumpHeldLastFrame_ &&
            !climbing_) {
            out.jump = true;
        }
    }
    if (view.heavyWeapon) {
        engine::Vec2 arm = view.hero + engine::Vec2{0, 1.2f};
        engine::Vec2 at = target->position + engine::Vec2{0, target->boss ? 1.5f : 0.5f};
        engine::Vec2 d = at - arm;
        float length = d.Length();
        if (length > 0) out.aim = d * (1.f / length);
    }
}

// A shot flying in low: over it with a jump, and a second one at the top of the first while
// it is still close. Climbs have their own jumps.
void LevelPilot::Dodge(const WorldView& view, Controls& out) {
    if (climbing_ || jumpHeldLastFrame_) return;
    bool grounded = std::abs(view.heroVelocity.y) < 0.05f;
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
// in the air: a slide gives it back, a jump gets over the rest.
void LevelPilot::Unstick(const WorldView& view, Controls& out) {
    bool pushing = out.move != 0 && !climbing_;
    bool still = std::abs(view.heroVelocity.x) < 0.5f;
    if (!pushing || !still) {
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
