/*
 * Applies the shared death changes in a single call; each call drops the coins again, so it
 * belongs once in a death.
 */
#include "enemies/enemy_death.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"

namespace game {

void FallDead(engine::SceneObject& enemy, engine::AnimController* anim,
              const engine::Template* coin, int coins) {
    if (anim) anim->Play("Die");
    for (int i = 0; i < coins; ++i) enemy.GetScene().Spawn(*coin, enemy.Position(), 0);
    if (auto* first = enemy.GetComponent<engine::Collider2D>()) first->SetTrigger(true);
    // If the first collider is this box, it ends up both a trigger and switched off.
    if (auto* box = enemy.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

}  // namespace game
