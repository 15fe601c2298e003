/*
 * Alternates between ready and waiting: a hero in range starts the throw animation and a delay,
 * and the flag stays down until the delay ends. The grenade appears separately, when the animation
 * calls the release.
 */
#include "enemies/bomber_shoot.hpp"

#include "enemies/test_walk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"

namespace game {

void BomberShoot::Describe(engine::Describer<BomberShoot>& d) {
    d.Field("grenade", &BomberShoot::grenade, engine::Required());
    d.Field("grenadePos", &BomberShoot::grenadePos, engine::Required());
    d.Field("shootDelay", &BomberShoot::shootDelay);
    d.Field("throwForce", &BomberShoot::throwForce);
    d.State("canShoot", &BomberShoot::canShoot);
    d.Operation("ShootGrenade", &BomberShoot::ShootGrenade);
    d.Operation("GrenadeInstantiate", &BomberShoot::GrenadeInstantiate);
}

void BomberShoot::OnActivate() {
    testWalk = Object().GetComponent<TestWalk>();
    anim = Object().GetComponent<engine::AnimController>();
    canShoot = true;
}

void BomberShoot::FrameTick() {
    if (!testWalk || !testWalk->inRange || !canShoot) return;
    engine::Log("Throw");
    ShootGrenade();
    StartRoutine(WaitForShoot());
    canShoot = false;
}

void BomberShoot::ShootGrenade() {
    if (anim) anim->SetTrigger("Shoot");
}

void BomberShoot::GrenadeInstantiate() {
    engine::SceneObject* copy = GetScene().Spawn(*grenade, grenadePos->Position(), 0);
    if (auto* body = copy->GetComponent<engine::Body2D>()) {
        // The x scale carries the facing: with throwForce 5, scale 1 gives (5, 5) and scale -1
        // gives (-5, 5). A scale of another size would change the angle of the throw.
        body->AddImpulse(engine::Vec2{Object().LocalScale().x, 1} * throwForce);
    }
}

engine::Routine BomberShoot::WaitForShoot() {
    // The delay counts from the start of the animation, not from the release.
    co_await engine::Wait(shootDelay);
    canShoot = true;
}

}  // namespace game
