/*
 * Scans the manager's direct children to the end without stopping early, so a later active gun
 * replaces an earlier one; null gives null.
 */
#include "projectiles/held_gun.hpp"

#include "engine/core/scene_object.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"

namespace game {

Gun* HeldGun(const WeaponManager* manager) {
    if (!manager) return nullptr;
    Gun* held = nullptr;
    for (engine::SceneObject* child : manager->Object().Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* gun = child->GetComponent<Gun>()) held = gun;
    }
    return held;
}

}  // namespace game
