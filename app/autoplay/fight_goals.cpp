// The strategies of the fight: away from a thrown hat, up to an enemy on a platform, round a
// boss the shots miss, and the stand from a distance.
#include <algorithm>
#include <cmath>

#include "app/autoplay/goal_strategies.hpp"
#include "app/autoplay/hero_reach.hpp"

namespace app {
namespace {

constexpr float kStandOff = 6;          // units: where the bot likes to stand from an enemy
constexpr float kBossStandOff = 8.5f;   // units from a boss the bot fights it at
constexpr float kBossRoom = 8;          // units of room behind that stand the bot keeps
constexpr double kHatChase = 2.6;       // seconds a thrown hat follows the hero, and a margin
constexpr double kBossStaleAfter = 15;  // seconds of a boss's bar standing still: move round it
constexpr double kBossMoveFor = 6;      // seconds the walk to its other side may take

// Whether a shot from the hero's arm at the enemy whose feet are at `enemy` meets the top of
// the platform the hero stands on.
bool ShotMeetsFloor(const WorldView& view, engine::Vec2 enemy) {
    const SeenBox* floor = view.PlatformUnder(view.hero);
    engine::Vec2 arm = view.hero + engine::Vec2{0, reach::kArmHeight};
    engine::Vec2 at = enemy + engine::Vec2{0, reach::kBodyHeight};
    if (!floor || at.y >= floor->max.y) return false;
    float t = (arm.y - floor->max.y) / (arm.y - at.y);
    float x = arm.x + t * (at.x - arm.x);
    return x > floor->min.x && x < floor->max.x;
}

// The side of the target the hero is on: -1 left of it, 1 right.
float SideOfTarget(const Situation& s) {
    return s.Hero().x < s.target->position.x ? -1.f : 1.f;
}

// Distances are along the line of fire: this is how far in x from the target a shot
// `distance` long reaches (a hovering boss is nearer in x).
float Across(const Situation& s, float distance) {
    float dy = s.target->position.y - s.Hero().y;
    return std::sqrt(std::max(1.f, distance * distance - dy * dy));
}

}  // namespace

std::optional<Goal> OutrunHat::Choose(const Situation& s) {
    const WorldView& view = s.view;
    if (view.hats.empty()) {
        thrownAt_ = -1;
    } else if (thrownAt_ < 0) {
        thrownAt_ = view.time;
    }
    if (thrownAt_ < 0 || view.time - thrownAt_ >= kHatChase) return std::nullopt;
    engine::Vec2 hero = s.Hero();
    engine::Vec2 hat = view.hats.front();
    float away = hero.x >= hat.x ? 1.f : -1.f;
    float room = away > 0 ? view.rightWall - hero.x : hero.x - view.leftWall;
    if (room <= 1.5f) return std::nullopt;  // cornered: fight on
    return Goal{{hero.x + away * 30, hero.y}, 0};
}

std::optional<Goal> ClimbToEnemy::Choose(const Situation& s) const {
    if (!s.target || s.target->boss) return std::nullopt;
    engine::Vec2 e = s.target->position;
    bool raised = e.y > s.Hero().y + reach::kStepUp && s.view.PlatformUnder(e) != nullptr;
    if (!raised || !s.Reachable(e)) return std::nullopt;
    return Goal{e, 0.8f};
}

std::optional<Goal> CircleStaleBoss::Choose(const Situation& s) {
    if (!s.target || !s.target->boss) return std::nullopt;
    const WorldView& view = s.view;
    engine::Vec2 e = s.target->position;
    if (s.bossWatch.health >= 0 && view.time - s.bossWatch.hitAt > kBossStaleAfter) {
        s.bossWatch.hitAt = view.time;  // a new spell of waiting starts over there
        float otherSide = e.x - SideOfTarget(s) * Across(s, kBossStandOff);
        moveTo_ = std::clamp(otherSide, view.leftWall + 1.5f, view.rightWall - 1.5f);
        moveUntil_ = view.time + kBossMoveFor;
    }
    if (view.time >= moveUntil_) return std::nullopt;
    if (std::abs(s.Hero().x - moveTo_) > 1) return Goal{{moveTo_, std::min(e.y, s.Hero().y)}, 0.5f};
    moveUntil_ = -1;  // there
    return std::nullopt;
}

// Keep away from walls: with no room behind, pass under the enemy to the other side. A boss
// is fought from farther, with room behind to run from its hat, and from the ground under
// it, where its shots and the hero's meet. From a platform, shots at an enemy below its top
// may meet the platform: then the fight is taken down to his level.
std::optional<Goal> StandOff::Choose(const Situation& s) const {
    if (!s.target) return std::nullopt;
    const WorldView& view = s.view;
    const bool boss = s.target->boss;
    engine::Vec2 hero = s.Hero();
    engine::Vec2 e = s.target->position;
    float side = SideOfTarget(s);
    float dx = std::abs(e.x - hero.x);
    bool shotsMeetTheFloor = !boss && ShotMeetsFloor(view, e);
    float standOff = Across(s, boss ? kBossStandOff : kStandOff);
    float room = boss ? kBossRoom : 1.5f;
    float standX = e.x + side * standOff;
    if (standX < view.leftWall + room || standX > view.rightWall - room) {
        standX = e.x - side * standOff;
    }
    float standY = boss ? std::min(e.y, hero.y) : shotsMeetTheFloor ? e.y : hero.y;
    float tooClose = Across(s, boss ? kBossStandOff - 2.5f : kCloseRange);
    if (dx < tooClose || dx > Across(s, reach::kSight - 1) || shotsMeetTheFloor ||
        (boss && hero.y > e.y + reach::kStepUp)) {
        return Goal{{standX, standY}, 1.0f};
    }
    return Goal{hero, 100.f};  // in a good spot: hold it
}

std::optional<Goal> WaitByHouse::Choose(const Situation& s) const {
    if (!s.view.hasHouse) return std::nullopt;
    return Goal{{s.view.house.max.x + 3, s.view.house.min.y}, 1.5f};
}

}  // namespace app
