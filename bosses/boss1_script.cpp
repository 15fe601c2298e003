/*
 * Moves and turns the first boss and tracks whether he sees the hero. Each frame tick refreshes
 * playerDetected with a ray, and ChangeDir reads it once its wait is over to pick a patrol turn or
 * a turn toward the hero. The sign of the object's x scale is the facing that Patrol, Turn and
 * ChangeDir share.
 */
#include "bosses/boss1_script.hpp"

#include "bosses/facing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"

namespace game {
void BOSS1Script::Describe(engine::Describer<BOSS1Script>& d) {
    d.Field("speed", &BOSS1Script::speed);
    d.Field("changeDirTimeRandom1", &BOSS1Script::changeDirTimeRandom1);
    d.Field("changeDirTimeRandom2", &BOSS1Script::changeDirTimeRandom2);
    d.Field("layerMask", &BOSS1Script::layerMask);
    d.Field("bar", &BOSS1Script::bar, engine::Required());
    d.State("changeDirTime", &BOSS1Script::changeDirTime);
    d.State("playerDetected", &BOSS1Script::playerDetected);
}

void BOSS1Script::OnActivate() {
    rb = Object().GetComponent<engine::Body2D>();
    player = FindHero(GetScene());
}

void BOSS1Script::OnStart() {
    DrawChangeDirTime();
}

void BOSS1Script::DrawChangeDirTime() {
    changeDirTime = GetRuntime().GetRandom().Range(changeDirTimeRandom1, changeDirTimeRandom2);
}

void BOSS1Script::DetectPlayer() {
    if (!player) return;
    engine::Vec3 me = Object().Position();
    engine::Vec3 hero = player->Position();
    dirToPlayer = {hero.x - me.x, hero.y - me.y};
    // The ray starts 1 unit above the origin but keeps the origin-to-origin direction, so it runs
    // parallel to that line. When it hits nothing, playerDetected keeps its last value.
    auto hit = GetScene().System<engine::PhysicsWorld>().RayCast(
        {me.x, me.y + 1}, dirToPlayer, engine::PhysicsWorld::kUnlimited, layerMask);
    if (hit) playerDetected = hit->object && OnLayer(*hit->object, "Player");
}

void BOSS1Script::Patrol() {
    if (!rb) return;
    // A negative x scale makes the velocity point left. The vertical part is passed through so
    // that walking does not cancel a fall.
    rb->SetVelocity({DeltaTime() * (speed * Object().LocalScale().x), rb->Velocity().y});
}

void BOSS1Script::Turn() {
    NegateScaleX(Object());
    NegateScaleX(*bar);
}

engine::Routine BOSS1Script::ChangeDir(float time) {
    co_await engine::Wait(time);
    // Sight is judged after the wait, not when the routine was started.
    if (!playerDetected) {
        Turn();
        DrawChangeDirTime();
        StartRoutine(ChangeDir(changeDirTime));
        co_return;
    }
    if (!player) co_return;
    float heroX = player->Position().x;
    float myX = Object().Position().x;
    float facing = Object().LocalScale().x;
    if (HeroBehind(heroX, myX, facing)) {
        engine::Log("Change");
        Turn();
    }
}

}  // namespace game
