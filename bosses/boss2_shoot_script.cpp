/*
 * Turns a gun toward the hero and fires it, with target and permission both read from the boss
 * script found on activation. The frame tick sets the object's rotation and the physics tick reads
 * it back as the bullet's heading, so a shot goes where the last Aim pointed. Between shots
 * canShoot is the gate: Shoot closes it, and the routine it starts reopens it after shootDelay.
 */
#include "bosses/boss2_shoot_script.hpp"

#include <cmath>

#include "bosses/boss2_script.hpp"
#include "enemies/mavne_bullet_script.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "shared/cues.hpp"

namespace game {

void BOSS2ShootScript::Describe(engine::Describer<BOSS2ShootScript>& d) {
    d.Field("recoil", &BOSS2ShootScript::recoil);
    d.Field("enemyYellowBullet", &BOSS2ShootScript::enemyYellowBullet, engine::Required());
    d.Field("bulletPos", &BOSS2ShootScript::bulletPos, engine::Required());
    d.Field("bulletSpeed", &BOSS2ShootScript::bulletSpeed);
    d.Field("shootDelay", &BOSS2ShootScript::shootDelay, engine::AtLeast(engine::kShortestDelay));
    d.Field("shootParticles", &BOSS2ShootScript::shootParticles, engine::Required());
    d.State("canShoot", &BOSS2ShootScript::canShoot);
    d.State("rotation", &BOSS2ShootScript::rotation);
}

void BOSS2ShootScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    boss2script = GetScene().FindComponent<BOSS2Script>();
}

void BOSS2ShootScript::Aim() {
    const engine::SceneObject* hero = boss2script ? boss2script->player.Get() : nullptr;
    if (!hero) return;
    engine::Vec3 aim = hero->Position();
    aim.y += 1;
    engine::Vec3 gun = Object().Position();
    // Holds the true heading in degrees; the object itself is turned 90 further. An aim point
    // straight to the right gives 0 here and an object rotation of 90.
    rotation = std::atan2(aim.y - gun.y, aim.x - gun.x) * 57.29578f;
    Object().SetRotation(rotation + 90);
}

void BOSS2ShootScript::Shoot() {
    if (!boss2script || !boss2script->inRange || !canShoot) return;
    PlayCue(soundManager, &CuePlayer::PISTOL);
    float g = Object().Rotation();
    engine::Vec3 muzzle = bulletPos->Position();
    GetScene().Spawn(*shootParticles, muzzle, g - 125);
    float r = GetRuntime().GetRandom().Range(-recoil, recoil);
    // Takes Aim's 90 degrees off again before adding the spread: with g at 90 and recoil 5, the
    // bullet leaves between -5 and 5 degrees.
    float angle = g - 90 + r;
    if (engine::SceneObject* bullet = GetScene().Spawn(*enemyYellowBullet, muzzle, angle)) {
        if (auto* body = bullet->GetComponent<engine::Body2D>()) {
            float rad = angle * engine::kDegToRad;
            float v = bulletSpeed * DeltaTime();
            body->SetVelocity({std::cos(rad) * v, std::sin(rad) * v});
        }
        if (auto* script = bullet->GetComponent<MavneBulletScript>()) {
            script->damage += kExtraDamage;
        }
    }
    // Closed even when no bullet was spawned, so the next try waits the full delay too.
    canShoot = false;
    StartRoutine(EnableShoot());
}

engine::Routine BOSS2ShootScript::EnableShoot() {
    co_await engine::Wait(shootDelay);
    canShoot = true;
}

}  // namespace game
