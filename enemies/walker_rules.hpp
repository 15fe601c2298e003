#pragma once

// The rules every walking enemy kind shares (the walker base and the gunman's self-contained
// variant): how close the hero must be, which way the enemy faces and how fast it walks.

#include "engine/anim/anim_controller.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/body_2d.hpp"

namespace game {

/// Whether `hero` is strictly closer than `distance` to `enemy` (2D).
bool HeroWithin(engine::Vec3 enemy, engine::Vec3 hero, float distance);

/// Turns `enemy` toward `heroX`: x scale exactly -1 when the hero is to its left, 1 when to
/// its right, unchanged at equal x. The y and z scales stay as they are.
void FaceToward(engine::SceneObject& enemy, float heroX);

/// Horizontal walking velocity toward the hero: -step when the enemy is to the hero's right,
/// +step otherwise (equal x walks right). `step` is the speed factor times the tick's delta.
float WalkVelocityX(float enemyX, float heroX, float step);

/// One physics tick of walking. Not allowed to move: "Walking" off, the body's velocity
/// untouched (knock-back goes on). Otherwise the horizontal velocity toward the hero
/// (vertical kept) and "Walking" on. `step` is the speed factor times the tick's delta.
void WalkTowardHero(engine::SceneObject& enemy, engine::Body2D* rb, engine::AnimController* anim,
                    bool canMove, const engine::SceneObject* hero, float step);

}  // namespace game
