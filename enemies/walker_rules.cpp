/*
 * Stateless helpers that compare enemy and hero positions and turn the result into a range test, a
 * facing or a walking velocity.
 */
#include "enemies/walker_rules.hpp"

namespace game {

bool HeroWithin(engine::Vec3 enemy, engine::Vec3 hero, float distance) {
    return (hero.XY() - enemy.XY()).Length() < distance;
}

void FaceToward(engine::SceneObject& enemy, float heroX) {
    float x = enemy.Position().x;
    if (x == heroX) return;
    engine::Vec3 scale = enemy.LocalScale();
    scale.x = x > heroX ? -1.0f : 1.0f;
    enemy.SetLocalScale(scale);
}

float WalkVelocityX(float enemyX, float heroX, float step) {
    return enemyX > heroX ? -step : step;
}

void WalkTowardHero(engine::SceneObject& enemy, engine::Body2D* rb, engine::AnimController* anim,
                    bool canMove, const engine::SceneObject* hero, float step) {
    if (!canMove) {
        if (anim) anim->SetBool("Walking", false);
        return;
    }
    // Without a hero or body, both the velocity and the "Walking" flag stay as they were.
    if (!hero || !rb) return;
    // With speed 150 and a 0.02 s tick, step is 3.
    rb->SetVelocity(
        {WalkVelocityX(enemy.Position().x, hero->Position().x, step), rb->Velocity().y});
    if (anim) anim->SetBool("Walking", true);
}

}  // namespace game
