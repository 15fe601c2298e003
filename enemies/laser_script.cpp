#include "enemies/laser_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "shared/hero_link.hpp"

namespace game {
namespace {

// Steps that end within this of the target end on it: float steps along a line that is a
// whole number of steps long must not need one more tick for a rounding error.
constexpr float kArriveTolerance = 1e-4f;

}  // namespace

void LaserScript::Describe(engine::Describer<LaserScript>& d) {
    d.Field("damage", &LaserScript::damage);
    d.Field("laserSpeed", &LaserScript::laserSpeed);
    d.Field("laserThrowx", &LaserScript::laserThrowx);
    d.Field("laserThrowY", &LaserScript::laserThrowY);
    d.Field("particles", &LaserScript::particles, engine::Required());
}

void LaserScript::OnActivate() {
    player = FindHero(GetScene());
    hero.Find(GetScene(), "laser");
}

void LaserScript::OnStart() {
    engine::Vec3 at = player ? player->Position() : Object().Position();
    target = {at.x, at.y + 1};
}

void LaserScript::PhysicsTick() {
    engine::Vec2 here = Object().Position().XY();
    engine::Vec2 left = target - here;
    float distance = left.Length();
    bool arrives = distance <= laserSpeed + kArriveTolerance;
    engine::Vec2 next = arrives ? target : here + left * (laserSpeed / distance);
    Object().SetPosition({next.x, next.y, 0});
    if (arrives) Pop();
}

void LaserScript::OnTriggerBegin(engine::Collider2D& other) {
    const engine::SceneObject& hit = other.Object();
    if (hit.CompareTag("Player")) {
        hero.Hurt(static_cast<float>(damage));
        float x = Object().Position().x;
        float heroX = hit.Position().x;
        if (x > heroX) {
            hero.Throw({-laserThrowx, laserThrowY});
        } else if (x < heroX) {
            hero.Throw({laserThrowx, laserThrowY});
            engine::Log("ThrowRight");
        }
    }
    Pop();
}

void LaserScript::Pop() {
    GetScene().Spawn(*particles, Object().Position(), 0);
    Object().SetActive(false);
}

}  // namespace game
