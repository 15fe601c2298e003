#include "enemies/laser_gun_script.hpp"

#include "enemies/aim.hpp"
#include "engine/core/scene.hpp"
#include "shared/hero_link.hpp"

namespace game {
namespace {

// The gun's art points along its local +y axis, a quarter turn from the aim direction.
constexpr float kArtOffset = -90;

}  // namespace

void LaserGunScript::Describe(engine::Describer<LaserGunScript>& d) {
    d.Field("ShootTime", &LaserGunScript::ShootTime);
    d.Field("Laser", &LaserGunScript::Laser, engine::Required());
    d.State("rotation", &LaserGunScript::rotation);
}

void LaserGunScript::OnActivate() {
    rb = Object().GetComponent<engine::Body2D>();
    // A gun's own muzzle comes first, so that several guns in one scene each fire from
    // their own; a muzzle placed elsewhere in the scene is found by its name.
    LaserPos = Object().FindChild("LaserPos");
    if (!LaserPos) LaserPos = GetScene().FindByName("LaserPos");
    // The target is the object named "TheMan"; a level without one aims at the hero.
    player = GetScene().FindByName("TheMan");
    if (!player) player = FindHero(GetScene());
}

void LaserGunScript::OnStart() {
    StartRoutine(Shoot());
}

void LaserGunScript::FrameTick() {
    if (!player) return;
    rotation = AimDegrees(Object().Position(), player->Position()) + kArtOffset;
    if (rb) {
        rb->SetRotation(rotation);
    } else {
        Object().SetRotation(rotation);
    }
}

// Each pass starts the next as a new routine that first waits: a chain, not a recursion.
engine::Routine LaserGunScript::Shoot() {  // NOLINT(clang-diagnostic-infinite-recursion)
    co_await engine::Wait(ShootTime);
    if (LaserPos) GetScene().Spawn(*Laser, LaserPos->Position(), rotation);
    StartRoutine(Shoot());
}

}  // namespace game
