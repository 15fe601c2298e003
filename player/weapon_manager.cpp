#include "player/weapon_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {

void WeaponManager::Describe(engine::Describer<WeaponManager>& d) {
    d.Field("AKsprite", &WeaponManager::AKsprite);
    d.Field("M4sprite", &WeaponManager::M4sprite);
    d.Field("Pistolsprite", &WeaponManager::Pistolsprite);
    d.Field("Shotgunsprite", &WeaponManager::Shotgunsprite);
    d.Field("RPGsprite", &WeaponManager::RPGsprite);
    d.Field("M32Sprite", &WeaponManager::M32Sprite);
    d.Field("AK", &WeaponManager::AK);
    d.Field("M4", &WeaponManager::M4);
    d.Field("Pistol", &WeaponManager::Pistol);
    d.Field("Shotgun", &WeaponManager::Shotgun);
    d.Field("RPG", &WeaponManager::RPG);
    d.Field("M32", &WeaponManager::M32);
    d.Field("holdingPistol", &WeaponManager::holdingPistol);
    d.Field("holdingShotgun", &WeaponManager::holdingShotgun);
    d.Field("holdingAK", &WeaponManager::holdingAK);
    d.Field("holdingM4", &WeaponManager::holdingM4);
    d.Field("holdingRPG", &WeaponManager::holdingRPG);
    d.Field("holdingM32", &WeaponManager::holdingM32);
    d.Field("Weapons", &WeaponManager::Weapons);
    d.Field("HeavyWeapons", &WeaponManager::HeavyWeapons);
    d.State("canDrop", &WeaponManager::canDrop);
    d.State("weaponHolding", &WeaponManager::weaponHolding);
    d.State("dropTouch", &WeaponManager::dropTouch);
    d.Operation("DropTouch", &WeaponManager::DropTouch);
    d.Operation("Drop", &WeaponManager::Drop);
}

// No button of the game's interface drops a weapon: the test key is how one is dropped.
void WeaponManager::FrameTick() {
    Hold();
    engine::Runtime& runtime = GetRuntime();
    if (runtime.DebugKeys() && runtime.Input().GetKeyDown(engine::Key::Q)) Drop(weaponHolding);
}

void WeaponManager::Hold() {
    struct Slot {
        bool holding;
        engine::SceneObject* object;
        const engine::Template* ground;
    };
    // This order decides which template wins should several flags ever be set at once.
    const Slot slots[] = {
        {holdingM32, M32Sprite.Get(), M32},
        {holdingRPG, RPGsprite.Get(), RPG},
        {holdingAK, AKsprite.Get(), AK},
        {holdingM4, M4sprite.Get(), M4},
        {holdingPistol, Pistolsprite.Get(), Pistol},
        {holdingShotgun, Shotgunsprite.Get(), Shotgun},
    };
    for (const Slot& slot : slots) {
        if (slot.object) slot.object->SetActive(slot.holding);
        if (slot.holding) weaponHolding = slot.ground;
    }
}

void WeaponManager::DropTouch() {
    if (weaponHolding) dropTouch = true;
}

void WeaponManager::Drop(const engine::Template* weaponDrop) {
    engine::Runtime& runtime = GetRuntime();
    bool qPressed = runtime.DebugKeys() && runtime.Input().GetKeyDown(engine::Key::Q);
    if (!qPressed && !dropTouch) return;
    CheckIfCanDrop();
    if (!canDrop) return;
    if (weaponDrop) GetScene().Spawn(*weaponDrop, Object().Position());
    weaponHolding = nullptr;
    dropTouch = false;
    holdingPistol = holdingShotgun = holdingAK = holdingM4 = false;
}

void WeaponManager::CheckIfCanDrop() {
    canDrop = false;
    for (const engine::SceneObject* child : Object().Children()) {
        if (child->ActiveSelf()) canDrop = true;
    }
}

}  // namespace game
