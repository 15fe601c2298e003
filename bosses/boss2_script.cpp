/*
 * Drives the second boss: patrol, approach, turns and hat throws. The physics tick patrols while
 * playerDetected is false and otherwise closes in until the hero is within kRange. Beside it run
 * two routines begun in OnStart, one for turns and one that sets the throw trigger at a fixed
 * interval. The hat is shown in one place at a time: ShootHatAnim spawns the flying one and hides
 * the worn one, and the collision handler does the reverse.
 */
#include "bosses/boss2_script.hpp"

#include "bosses/facing.hpp"
#include "bosses/hat_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "shared/cues.hpp"
#include "shared/hero_link.hpp"
#include "shared/layers.hpp"

namespace game {
void BOSS2Script::Describe(engine::Describer<BOSS2Script>& d) {
    d.Field("mask", &BOSS2Script::mask);
    d.Field("speed", &BOSS2Script::speed);
    d.Field("HatSpeed", &BOSS2Script::HatSpeed);
    d.Field("hatDamage", &BOSS2Script::hatDamage);
    // ShootHat starts itself again after each wait, so the lower limit keeps some time between
    // throws.
    d.Field("hatShootTime", &BOSS2Script::hatShootTime, engine::AtLeast(engine::kShortestDelay));
    d.Field("changeDirTimeRandom1", &BOSS2Script::changeDirTimeRandom1, engine::NonNegative());
    d.Field("changeDirTimeRandom2", &BOSS2Script::changeDirTimeRandom2, engine::NonNegative());
    d.Field("HatThrow", &BOSS2Script::HatThrow, engine::Required());
    d.Field("HatOn", &BOSS2Script::HatOn, engine::Required());
    d.Field("bar", &BOSS2Script::bar, engine::Required());
    d.Field("hatTransform", &BOSS2Script::hatTransform, engine::Required());
    d.State("changeDirTime", &BOSS2Script::changeDirTime);
    d.State("playerDetected", &BOSS2Script::playerDetected);
    d.State("inRange", &BOSS2Script::inRange);
    d.Operation("ShootHatAnim", &BOSS2Script::ShootHatAnim);
}

void BOSS2Script::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    rb = Object().GetComponent<engine::Body2D>();
    anim = Object().GetComponent<engine::AnimController>();
    player = FindHero(GetScene());
}

void BOSS2Script::OnStart() {
    DrawChangeDirTime();
    StartRoutine(ChangeDir(changeDirTime));
    StartRoutine(ShootHat());
}

void BOSS2Script::DrawChangeDirTime() {
    changeDirTime = GetRuntime().GetRandom().Range(changeDirTimeRandom1, changeDirTimeRandom2);
}

void BOSS2Script::DetectPlayer() {
    if (!player) return;
    engine::Vec3 me = Object().Position();
    engine::Vec3 hero = player->Position();
    dirToPlayer = {hero.x - me.x, hero.y - me.y};
    // The ray leaves from 1 unit above the origin, parallel to the line between the two origins. A
    // miss does not clear playerDetected; only a hit on something else does.
    auto hit = GetScene().System<engine::PhysicsWorld>().RayCast(
        {me.x, me.y + 1}, dirToPlayer, engine::PhysicsWorld::kUnlimited, mask);
    if (hit) playerDetected = hit->object && OnLayer(*hit->object, "Player");
}

void BOSS2Script::PhysicsTick() {
    if (playerDetected) {
        // MoveTowardsPlayer may set Walk back to true through Patrol when the hero is out of
        // range, so the value it leaves is the one that counts.
        if (anim) anim->SetBool("Walk", false);
        MoveTowardsPlayer();
    } else {
        Patrol();
    }
}

void BOSS2Script::Patrol() {
    if (anim) anim->SetBool("Walk", true);
    if (rb) rb->SetVelocity({DeltaTime() * (speed * Object().LocalScale().x), rb->Velocity().y});
}

void BOSS2Script::MoveTowardsPlayer() {
    if (!player) return;
    engine::Vec3 me = Object().Position();
    engine::Vec3 hero = player->Position();
    engine::Vec3 d{hero.x - me.x, hero.y - me.y, hero.z - me.z};
    // Height and depth count too: a hero 3 units away sideways and 4 up is at distance 5, not 3. A
    // distance of exactly kRange is in range.
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    inRange = distance <= kRange;
    if (!inRange) {
        Patrol();
        engine::Vec3 s = Object().LocalScale();
        // The facing is set outright instead of flipped, so repeating it every tick does no harm.
        // A hero at exactly the same x counts as being on the left.
        s.x = hero.x > me.x ? 1.0f : -1.0f;
        Object().SetLocalScale(s);
        return;
    }
    if (anim) anim->SetBool("Walk", false);
    LookAtPlayer();
}

// Both scales change sign together, so a later call of Turn restores both.
void BOSS2Script::Turn() {
    NegateScaleX(Object());
    NegateScaleX(*bar);
}

void BOSS2Script::LookAtPlayer() {
    if (!player) return;
    float heroX = player->Position().x;
    float myX = Object().Position().x;
    float facing = Object().LocalScale().x;
    if (HeroBehind(heroX, myX, facing)) {
        engine::Log("Change");
        Turn();
    }
}

engine::Routine BOSS2Script::ChangeDir(float time) {
    co_await engine::Wait(time);
    engine::Log("PlayerNotDetectedButRoll");
    // What he sees at the end of the wait decides. On patrol the interval is drawn anew before the
    // next wait starts, so the turns come at uneven times.
    if (!playerDetected) {
        Turn();
        DrawChangeDirTime();
        StartRoutine(ChangeDir(changeDirTime));
    } else {
        LookAtPlayer();
    }
}

// Throws keep coming whether or not the hero is seen. With hatShootTime 3 the trigger is set at
// about 3, 6 and 9 s, so the first throw also waits a full interval. The hat itself is spawned by
// ShootHatAnim.
engine::Routine BOSS2Script::ShootHat() {
    co_await engine::Wait(hatShootTime);
    if (anim) anim->SetTrigger("HatThrow");
    StartRoutine(ShootHat());
}

void BOSS2Script::ShootHatAnim() {
    PlayCue(soundManager, &CuePlayer::BOSS2HATFLY);
    engine::Vec3 at = hatTransform->Position();
    at.y += 0.5f;
    if (engine::SceneObject* hat = GetScene().Spawn(*HatThrow, at, 0)) {
        if (auto* script = hat->GetComponent<HatScript>()) {
            // Damage and speed are tuned on the boss and handed to each new hat here, in place of
            // the values it was spawned with.
            script->damage = hatDamage;
            script->speed = HatSpeed;
        }
    }
    HatOn->SetActive(false);
}

void BOSS2Script::OnCollisionBegin(const engine::Collision2D& collision) {
    // Contacts with anything not tagged "Hat" are ignored, so ground and walls neither stop him
    // nor bring the worn hat back.
    if (!collision.otherObject || !collision.otherObject->CompareTag("Hat")) return;
    // Drops all the speed he has at the contact, vertical included, so the hat's hit does not
    // carry him along.
    if (rb) rb->SetVelocity({0, 0});
    collision.otherObject->SetActive(false);
    HatOn->SetActive(true);
}

}  // namespace game
