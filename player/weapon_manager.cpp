#include "player/weapon_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "player/gun.hpp"
#include "player/held_weapon_choice.hpp"
#include "player/weapon_table.hpp"

namespace game {

void WeaponManager::Describe(engine::Describer<WeaponManager>& d) {
    for (const WeaponEntry& w : kWeaponTable) d.Field(w.heldField, w.held);
    for (const WeaponEntry& w : kWeaponTable) d.Field(w.groundField, w.ground);
    for (const WeaponEntry& w : kWeaponTable) d.Field(w.holdingField, w.holding);
    d.Field("Weapons", &WeaponManager::Weapons);
    d.Field("HeavyWeapons", &WeaponManager::HeavyWeapons);
    d.State("canDrop", &WeaponManager::canDrop);
    d.State("weaponHolding", &WeaponManager::weaponHolding);
    d.State("dropTouch", &WeaponManager::dropTouch);
    d.Operation("DropTouch", &WeaponManager::DropTouch);
    d.Operation("Drop", &WeaponManager::Drop);
}

namespace {

// The catalogue's picture of the weapon held as `held`, or null when it has none.
const std::string* PictureOf(const engine::SceneObject* held) {
    const Gun* gun = held ? held->GetComponent<Gun>() : nullptr;
    return gun && !gun->weapon.sprite.empty() ? &gun->weapon.sprite : nullptr;
}

void Paint(engine::SceneObject* object, const std::string* picture) {
    auto* sprite = object && picture ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite) sprite->sheet = *picture;
}

}  // namespace

// At the scene's start, before anything is drawn: every held gun shows the catalogue's picture
// of its weapon, the inactive ones too.
void WeaponManager::OnCreate() {
    for (const WeaponEntry& w : kWeaponTable) {
        engine::SceneObject* held = (this->*w.held).Get();
        Paint(held, PictureOf(held));
    }
}

void WeaponManager::TakeUpStoredWeapon() {
    // The objects follow the flags at the next tick: a Gun's first activation applies its
    // upgrade level, which the save loader may not have set yet.
    if (auto stored = StoredHeldWeapon(GetRuntime().Settings(), *this)) HoldOnly(*this, *stored);
}

void WeaponManager::RememberHeld() {
    for (const WeaponEntry& w : kWeaponTable) {
        if (!(this->*w.holding)) continue;
        GetRuntime().Settings().SetInt(kHeldWeaponKey, static_cast<int>(w.id));
        return;
    }
}

// No button of the game's interface drops a weapon: the test key is how one is dropped.
void WeaponManager::FrameTick() {
    Hold();
    engine::Runtime& runtime = GetRuntime();
    if (runtime.DebugKeys() && runtime.Input().GetKeyDown(engine::Key::Q)) Drop(weaponHolding);
}

void WeaponManager::Hold() {
    for (WeaponId id : kHoldOrder) {
        const WeaponEntry& w = EntryOf(id);
        if (engine::SceneObject* held = (this->*w.held).Get()) held->SetActive(this->*w.holding);
        if (this->*w.holding) weaponHolding = this->*w.ground;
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
    if (weaponDrop) {
        engine::SceneObject* dropped = GetScene().Spawn(*weaponDrop, Object().Position());
        // The ground form of a weapon lies with the catalogue's picture of it.
        for (const WeaponEntry& w : kWeaponTable) {
            if (this->*w.ground == weaponDrop) Paint(dropped, PictureOf((this->*w.held).Get()));
        }
    }
    weaponHolding = nullptr;
    dropTouch = false;
    // The heavy weapons stay in the hero's hands.
    for (const WeaponEntry& w : kWeaponTable) {
        if (!w.heavy) this->*w.holding = false;
    }
}

void WeaponManager::CheckIfCanDrop() {
    // Starts from false, so a single active child is enough to allow the drop.
    canDrop = false;
    for (const engine::SceneObject* child : Object().Children()) {
        if (child->ActiveSelf()) canDrop = true;
    }
}

}  // namespace game
