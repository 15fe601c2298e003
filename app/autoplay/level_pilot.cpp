#include "app/autoplay/level_pilot.hpp"

#include <cmath>

#include "app/autoplay/hero_reach.hpp"

namespace app {
namespace {

constexpr double kBossMissAfter = 2;  // seconds of a boss's bar standing still while firing

}  // namespace

Controls LevelPilot::Decide(const WorldView& view) {
    Controls out;
    if (AnswerPanels(view, out)) return out;
    if (!view.hasHero || !view.heroAlive) {
        climb_.underWay = false;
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

Situation LevelPilot::Look(const WorldView& view) {
    Situation s{view, missed_, door_, bossWatch_};
    s.levelWon = levelWon_;
    s.inventoryPending = inventory_.Pending();
    for (const SeenEnemy& e : view.enemies) {
        float d = Distance(e.position, view.hero);
        if (e.boss) s.boss = &e;
        if (d < s.nearestDistance) {
            s.nearestDistance = d;
            s.nearest = &e;
        }
    }
    s.target = s.boss && s.nearestDistance > kCloseRange + 1 ? s.boss : s.nearest;
    s.quiet = !s.nearest || s.nearestDistance > reach::kSight + 2;
    return s;
}

Goal LevelPilot::ChooseGoal(const WorldView& view) {
    const Situation s = Look(view);
    std::optional<Goal> goal = goals_.Choose(s);
    return goal ? *goal : Goal{view.hero, 100.f};  // nothing to do: stay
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
        if (target->health < bossWatch_.health - 0.001f || bossWatch_.health < 0) {
            bossWatch_.health = target->health;
            bossWatch_.hitAt = view.time;
        }
        bool grounded = view.HeroGrounded();
        if (view.time - bossWatch_.hitAt > kBossMissAfter && grounded && !jumpHeldLastFrame_ &&
            !climb_.underWay) {
            out.jump = true;
        }
    }
    if (view.heavyWeapon) {
        engine::Vec2 arm = view.hero + engine::Vec2{0, reach::kArmHeight};
        engine::Vec2 at =
            target->position + engine::Vec2{0, target->boss ? 1.5f : reach::kBodyHeight};
        engine::Vec2 d = at - arm;
        float length = d.Length();
        if (length > 0) out.aim = d * (1.f / length);
    }
}

}  // namespace app
