#include "app/autoplay/level_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/hero_reach.hpp"

namespace app {
namespace {

constexpr float kCloseRange = 3.5f;     // units: nearer than this an enemy hurts, step back
constexpr float kStandOff = 6;          // units: where the bot likes to stand from an enemy
constexpr float kBossStandOff = 8.5f;   // units from a boss the bot fights it at
constexpr float kBossRoom = 8;          // units of room behind that stand the bot keeps
constexpr double kBossMissAfter = 2;    // seconds of a boss's bar standing still while firing
constexpr double kHatChase = 2.6;       // seconds a thrown hat follows the hero, and a margin
constexpr double kBossStaleAfter = 15;  // seconds of a boss's bar standing still: move round it
constexpr double kBossMoveFor = 6;      // seconds the walk to its other side may take
constexpr float kArmHeight = 1.2f;      // units from the hero's feet to his gun
constexpr float kBodyHeight = 0.5f;     // units from an enemy's feet to where shots aim

// Whether a shot from the hero's arm at the enemy whose feet are at `enemy` meets the top of
// the platform the hero stands on.
bool ShotMeetsFloor(const WorldView& view, engine::Vec2 enemy) {
    const SeenBox* floor = view.PlatformUnder(view.hero);
    engine::Vec2 arm = view.hero + engine::Vec2{0, kArmHeight};
    engine::Vec2 at = enemy + engine::Vec2{0, kBodyHeight};
    if (!floor || at.y >= floor->max.y) return false;
    float t = (arm.y - floor->max.y) / (arm.y - at.y);
    float x = arm.x + t * (at.x - arm.x);
    return x > floor->min.x && x < floor->max.x;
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
    bool quiet = !nearest || nearestDistance > reach::kSight + 2;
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
    float pickupRange = view.enemies.empty() ? 80.f : boss ? 1.5f : 4.f;
    if (view.health < 0.6f) {
        float within = view.health < 0.35f ? 80.f : boss ? 5.f : 10.f;
        if (const engine::Vec2* m = nearestOf(view.mushrooms, within)) return {*m, 0.3f};
    }
    if (const engine::Vec2* k = nearestOf(view.khinkali, pickupRange * 2)) return {*k, 0.3f};
    if (const engine::Vec2* c = nearestOf(view.coins, pickupRange)) return {*c, 0.3f};

    if (target) {
        engine::Vec2 e = target->position;
        float side = hero.x < e.x ? -1.f : 1.f;  // the side of the enemy the hero is on
        float dx = std::abs(e.x - hero.x);
        bool raised = e.y > hero.y + reach::kStepUp && view.PlatformUnder(e) != nullptr;
        if (raised && !target->boss && Reachable(e, view.time)) return {e, 0.8f};
        // Keep away from walls: with no room behind, pass under the enemy to the other side.
        // A boss is fought from farther, with room behind to run from its hat.
        // Distances are along the line of fire: a hovering boss is nearer in x.
        auto across = [&](float distance) {
            float dy = e.y - hero.y;
            return std::sqrt(std::max(1.f, distance * distance - dy * dy));
        };
        // A boss whose bar has stood still for long is out of the shots' way where it is
        // (held low under a platform, say): the fight moves to its other side, where it
        // follows the hero.
        if (target->boss && bossHealth_ >= 0 && view.time - bossHitAt_ > kBossStaleAfter) {
            bossHitAt_ = view.time;
            float otherSide = e.x - side * across(kBossStandOff);
            bossMoveTo_ = std::clamp(otherSide, view.leftWall + 1.5f, view.rightWall - 1.5f);
            bossMoveUntil_ = view.time + kBossMoveFor;
        }
        if (target->boss && view.time < bossMoveUntil_) {
            if (std::abs(hero.x - bossMoveTo_) > 1) {
                return {{bossMoveTo_, std::min(e.y, hero.y)}, 0.5f};
            }
            bossMoveUntil_ = -1;
        }
        // From a platform, shots at an enemy below its top may meet the platform: then the
        // fight is taken down to his level.
        bool shotsMeetTheFloor = !target->boss && ShotMeetsFloor(view, e);
        float standOff = across(target->boss ? kBossStandOff : kStandOff);
        float room = target->boss ? kBossRoom : 1.5f;
        float standX = e.x + side * standOff;
        if (standX < view.leftWall + room || standX > view.rightWall - room) {
            standX = e.x - side * standOff;
        }
        // A boss is fought from the ground under it, where its shots and the hero's meet.
        float standY = target->boss ? std::min(e.y, hero.y) : shotsMeetTheFloor ? e.y : hero.y;
        float tooClose = across(target->boss ? kBossStandOff - 2.5f : kCloseRange);
        if (dx < tooClose || dx > across(reach::kSight - 1) || shotsMeetTheFloor ||
            (target->boss && hero.y > e.y + reach::kStepUp)) {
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

// Light weapons aim by themselves: hold the fire button while an enemy is in sight. Heavy
// ones aim with the aim joystick, at the nearest enemy.
void LevelPilot::Aim(const WorldView& view, Controls& out) {
    const SeenEnemy* target = nullptr;
    float best = reach::kSight + 0.5f;
    for (const SeenEnemy& e : view.enemies) {
        float d = Distance(e.position, view.hero);
        if (d < best) {
            best = d;
            target = &e;
        }
    }
    if (!target) return;
    out.fire = true;
    // A gun that finds no target fires the way the hero faces: standing still with his back
    // to the enemy, he turns round with a touch of the stick.
    float toTarget = target->position.x - view.hero.x;
    if (out.move == 0 && std::abs(toTarget) > 0.5f && toTarget * view.heroFacing < 0) {
        out.move = toTarget > 0 ? 1.f : -1.f;
    }
    // A boss whose bar stands still is out of the shots' line: jumping lifts the arm.
    if (target->boss) {
        if (target->health < bossHealth_ - 0.001f || bossHealth_ < 0) {
            bossHealth_ = target->health;
            bossHitAt_ = view.time;
        }
        bool grounded = view.HeroGrounded();
        if (view.time - bossHitAt_ > kBossMissAfter && grounded && !jumpHeldLastFrame_ &&
            !climbing_) {
            out.jump = true;
        }
    }
    if (view.heavyWeapon) {
        engine::Vec2 arm = view.hero + engine::Vec2{0, kArmHeight};
        engine::Vec2 at = target->position + engine::Vec2{0, target->boss ? 1.5f : kBodyHeight};
        engine::Vec2 d = at - arm;
        float length = d.Length();
        if (length > 0) out.aim = d * (1.f / length);
    }
}

}  // namespace app
