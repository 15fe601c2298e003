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
constexpr float kDoubleReach = 5.8f;  // units a jump and a double jump at its top lift the feet
constexpr float kStepUp = 1.2f;       // units above the feet that need a climb
constexpr double kStuckAfter = 0.6;   // seconds of pushing without moving
constexpr float kJumpAcross = 4;
constexpr float kHeroHeight = 1.8f;
constexpr float kStandingOnSomething = 0.5f;  // units above the ground that are not the ground //
                                              // units from the feet to the top of the head
constexpr int kOverheadTries = 3;     // jumps at something overhead before giving up on it      //
                                      // units of gap a running jump and a double jump cross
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
    auto within = [](float up) { return up > 0.3f && up <= kDoubleReach; };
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
            if (GapBetween(boxes[i], boxes[j]) > kJumpAcross) continue;
            first[j] = first[i];
            queue.push_back(j);
        }
    }
    return nullptr;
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
        // Distances are along the line of fire: a hovering boss is nearer in x.
        auto across = [&](float distance) {
            float dy = e.y - hero.y;
            return std::sqrt(std::max(1.f, distance * distance - dy * dy));
        };
        float standOff = across(target->boss ? kBossStandOff : kStandOff);
        float room = target->boss ? kBossRoom : 1.5f;
        float standX = e.x + side * standOff;
        if (standX < view.leftWall + room || standX > view.rightWall - room) {
            standX = e.x - side * standOff;
        }
        // A boss is fought from the ground under it, where its shots and the hero's meet.
        float standY = target->boss ? std::min(e.y, hero.y) : hero.y;
        float tooClose = across(target->boss ? kBossStandOff - 2.5f : kCloseRange);
        if (dx < tooClose || dx > across(kSightRange - 1) ||
            (target->boss && hero.y > e.y + kStepUp)) {
            return {{standX, standY}, 1.0f};
        }
        return {hero, 100.f};  // in a good spot: hold it
    }
    if (view.hasHouse) return {{view.house.max.x + 3, view.house.min.y}, 1.5f};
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

    // Standing above the ground on no platform: on an enemy's head, where his shots do not
    // reach it. Off it, away from the enemy nearest under him.
    if (grounded && !climbing_ && hero.y > view.groundTop + kStandingOnSomething &&
        !PlatformUnder(view, hero)) {
        float away = 1;
        float nearest = std::numeric_limits<float>::max();
        for (const SeenEnemy& e : view.enemies) {
            if (float d = Distance(e.position, hero); d < nearest) {
                nearest = d;
                away = hero.x >= e.position.x ? 1.f : -1.f;
            }
        }
        out.move = away;
        return;
    }

    // A goal above the feet on a platform: climb there from beside the platform's edge, by
    // the platforms between when it is out of reach. The platform of a climb holds until
    // the hero lands.
    if (!climbing_) {
        const SeenBox* target = to.y > hero.y + kStepUp ? PlatformUnder(view, to) : nullptr;
        const SeenBox* step =
            target && target->max.y > hero.y + 0.3f
                ? (target->max.y - hero.y > kDoubleReach ? FirstStepUp(view, *target) : target)
                : nullptr;
        if (step) {
            const SeenBox* floor = PlatformUnder(view, hero);
            float outward = hero.x < step->CenterX() ? -1.f : 1.f;
            float edge = outward < 0 ? step->min.x : step->max.x;
            bool underneath =
                hero.x > step->min.x - kHalfWidth && hero.x < step->max.x + kHalfWidth;
            float standAt = edge + outward * (kClimbFrom + kHalfWidth + (underneath ? 0.5f : 0.f));
            // On a platform the stand is on it: the rest of the way is a running jump.
            if (floor) standAt = std::clamp(standAt, floor->min.x + 0.3f, floor->max.x - 0.3f);
            if (std::abs(hero.x - standAt) > 0.35f) {
                out.move = hero.x < standAt ? 1.f : -1.f;
                return;
            }
            if (grounded) {
                climbing_ = true;
                climbBox_ = *step;
                jumpsThisClimb_ = 0;
            }
        }
    }
    if (climbing_) {
        const SeenBox& box = climbBox_;
        float outward = jumpsThisClimb_ == 0 ? (hero.x < box.CenterX() ? -1.f : 1.f) : climbSide_;
        climbSide_ = outward;
        bool above = hero.y > box.max.y + 0.05f;
        if (jumpsThisClimb_ == 0 && !jumpHeldLastFrame_) {
            out.jump = true;
            jumpsThisClimb_ = 1;
        } else if (jumpsThisClimb_ == 1 && !above && view.heroVelocity.y < 1.f &&
                   !jumpHeldLastFrame_ && !grounded) {
            out.jump = true;  // the double jump at the top of the first
            jumpsThisClimb_ = 2;
        }
        // In once the feet have risen past the platform's underside: against its side the
        // hero slides up (platforms have no friction) and over the top; earlier, his head
        // would meet the underside.
        if (above || hero.y > box.min.y - 0.1f) out.move = -outward;
        if (grounded && jumpsThisClimb_ > 0 && !out.jump && view.heroVelocity.y <= 0 &&
            !jumpHeldLastFrame_) {
            climbing_ = false;  // landed: on the platform or not, look again
            // Landed below it: that goal is out of reach from here for a while.
            if (hero.y < box.max.y - 0.3f) {
                std::erase_if(missed_, [&](const Missed& m) { return view.time >= m.until; });
                missed_.push_back({goal.at, view.time + kForgetMissAfter});
            }
        }
        return;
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
    // Something hanging in the air over the hero (a mushroom grows where it was put, platform
    // or not): a jump takes it, and after a few that do not, it is left alone for a while.
    bool overhead = to.y > hero.y + kStepUp && to.y < hero.y + kSingleReach + kHeroHeight &&
                    std::abs(dx) < 0.6f;
    if (overhead && grounded && !jumpHeldLastFrame_) {
        out.jump = true;
        if (Distance(to, overheadGoal_) > 0.5f) {
            overheadGoal_ = to;
            overheadJumps_ = 0;
        }
        if (++overheadJumps_ > kOverheadTries) {
            missed_.push_back({to, view.time + kForgetMissAfter});
            overheadJumps_ = 0;
        }
    }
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
