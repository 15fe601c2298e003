/*
 * Walks a boss the way it faces and turns it, using the sign of the object's x scale as the
 * heading. The physics tick refreshes playerDetected and then sets the velocity, while the frame
 * tick turns the boss to a hero who is seen. ChangeDir supplies the patrol turns as a chain of
 * routines, each starting the next, until the hero is seen or canMove is off.
 */
#include "bosses/boss4_script.hpp"

#include "bosses/facing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"

namespace game {
namespace {

constexpr float kEyeHeight = 1;  // the sight ray starts this far above the boss's origin

}  // namespace

void BOSS4Script::Describe(engine::Describer<BOSS4Script>& d) {
    d.Field("speed", &BOSS4Script::speed);
    d.Field("bar", &BOSS4Script::bar, engine::Required());
    d.Field("changeDirTimeRandom1", &BOSS4Script::changeDirTimeRandom1,
            engine::AtLeast(engine::kShortestDelay));
    d.Field("changeDirTimeRandom2", &BOSS4Script::changeDirTimeRandom2,
            engine::AtLeast(engine::kShortestDelay));
    // The first wait has to come from the data, since a new one is drawn only at a patrol turn.
    d.Field("changeDirTime", &BOSS4Script::changeDirTime, engine::AtLeast(engine::kShortestDelay));
    d.Field("layerMask", &BOSS4Script::layerMask);
    d.Field("canMove", &BOSS4Script::canMove);
    d.State("playerDetected", &BOSS4Script::playerDetected);
}

void BOSS4Script::OnActivate() {
    rb = Object().GetComponent<engine::Body2D>();
    player = FindHero(GetScene());
}

void BOSS4Script::PhysicsTick() {
    DetectPlayer();
    Patrol();
}

void BOSS4Script::DetectPlayer() {
    if (!player) return;
    engine::Vec3 me = Object().Position();
    engine::Vec3 hero = player->Position();
    dirToPlayer = {hero.x - me.x, hero.y - me.y};
    // The direction is taken origin to origin but the ray starts 1 higher, so it passes 1 above
    // the hero's origin: from (0, 0) to a hero at (10, 0) it runs from (0, 1) through (10, 1).
    auto hit = GetScene().System<engine::PhysicsWorld>().RayCast(
        {me.x, me.y + kEyeHeight}, dirToPlayer, engine::PhysicsWorld::kUnlimited, layerMask);
    if (hit) playerDetected = hit->object && OnLayer(*hit->object, "Player");
}

void BOSS4Script::Patrol() {
    // With canMove off the velocity is left as it was, not set to zero.
    if (!canMove || !rb) return;
    rb->SetVelocity({DeltaTime() * (speed * Object().LocalScale().x), rb->Velocity().y});
}

void BOSS4Script::LookAtPlayer() {
    if (!playerDetected || !player) return;
    SetScaleX(Object(), player->Position().x > Object().Position().x ? 1.0f : -1.0f);
}

void BOSS4Script::Turn() {
    NegateScaleX(Object());
    NegateScaleX(*bar);
}

engine::Routine BOSS4Script::ChangeDir(float time) {
    co_await engine::Wait(time);
    if (playerDetected) {
        if (player &&
            HeroBehind(player->Position().x, Object().Position().x, Object().LocalScale().x)) {
            engine::Log("Change");
            Turn();
        }
        co_return;
    }
    Turn();
    // Drawn even if the chain ends here, so the stored interval is fresh for whichever chain comes
    // next.
    changeDirTime = GetRuntime().GetRandom().Range(changeDirTimeRandom1, changeDirTimeRandom2);
    // A chain that turns the boss while it may not walk ends here; the next entry of the walk
    // state starts a new one.
    if (canMove) StartRoutine(ChangeDir(changeDirTime));
}

}  // namespace game
