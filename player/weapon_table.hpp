#pragma once

// The six weapons in one table: the hero's holding flag, held object and ground form of each,
// the id the catalogue (assets/weapons.json) knows it by, and how it fires. Everything that goes
// over the weapons one by one (holding, dropping, choosing in the inventory, the aiming mode,
// firing) reads this table rather than naming the six flags.

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "player/player_shoot.hpp"
#include "player/weapon_id.hpp"
#include "player/weapon_manager.hpp"
#include "shared/cues.hpp"

namespace game {

/// One shot of a weapon.
struct ShotDescription {
    Cue cue;                                           ///< played once per shot
    const engine::Template* PlayerShoot::*flash;       ///< muzzle effect, or null for none
    const engine::Template* PlayerShoot::*projectile;  ///< what leaves the muzzle
    int rounds;                                        ///< projectiles per shot
    bool spread;  ///< each turned by its own draw within the gun's recoil
    /// Given the gun's speed along its own x axis; otherwise it moves by itself along the
    /// arm (the pistol round).
    bool launched;
    const char* logEveryCall;  ///< written on every call, before the fire gate, or null
    const char* logWhenFired;  ///< written once the gate is open, before the cue, or null
};

struct WeaponEntry {
    WeaponId id;
    bool heavy;                ///< aimed by the stick; otherwise aimed by itself
    const char* key;           ///< its "id" in the catalogue, which gives its name and picture
    const char* holdingField;  ///< the names of the WeaponManager fields below
    bool WeaponManager::*holding;
    const char* heldField;
    engine::Ref<engine::SceneObject> WeaponManager::*held;
    const char* groundField;
    const engine::Template* WeaponManager::*ground;
    ShotDescription shot;
};

inline constexpr WeaponEntry kWeaponTable[] = {
    {WeaponId::AK,
     false,
     "AK",
     "holdingAK",
     &WeaponManager::holdingAK,
     "AKsprite",
     &WeaponManager::AKsprite,
     "AK",
     &WeaponManager::AK,
     {&CuePlayer::ASSAULTRIFLE, &PlayerShoot::shootParticlesShotgun, &PlayerShoot::yellowBullet, 1,
      true, true, nullptr, nullptr}},
    {WeaponId::M4,
     false,
     "M4",
     "holdingM4",
     &WeaponManager::holdingM4,
     "M4sprite",
     &WeaponManager::M4sprite,
     "M4",
     &WeaponManager::M4,
     {&CuePlayer::ASSAULTRIFLE, &PlayerShoot::shootParticlesShotgun, &PlayerShoot::yellowBullet, 1,
      true, true, nullptr, nullptr}},
    {WeaponId::Pistol,
     false,
     "Pistol",
     "holdingPistol",
     &WeaponManager::holdingPistol,
     "Pistolsprite",
     &WeaponManager::Pistolsprite,
     "Pistol",
     &WeaponManager::Pistol,
     {&CuePlayer::PISTOL, &PlayerShoot::shootParticlesPistol, &PlayerShoot::pistolBullet, 1, false,
      false, nullptr, nullptr}},
    {WeaponId::Shotgun,
     false,
     "Shotgun",
     "holdingShotgun",
     &WeaponManager::holdingShotgun,
     "Shotgunsprite",
     &WeaponManager::Shotgunsprite,
     "Shotgun",
     &WeaponManager::Shotgun,
     {&CuePlayer::ASSAULTRIFLE, &PlayerShoot::shootParticlesShotgun, &PlayerShoot::yellowBullet, 3,
      true, true, nullptr, nullptr}},
    {WeaponId::RPG,
     true,
     "RPG",
     "holdingRPG",
     &WeaponManager::holdingRPG,
     "RPGsprite",
     &WeaponManager::RPGsprite,
     "RPG",
     &WeaponManager::RPG,
     {&CuePlayer::RPGSHOOT, nullptr, &PlayerShoot::rocket, 1, false, true, nullptr, "MustShoot"}},
    {WeaponId::M32,
     true,
     "M32",
     "holdingM32",
     &WeaponManager::holdingM32,
     "M32Sprite",
     &WeaponManager::M32Sprite,
     "M32",
     &WeaponManager::M32,
     {&CuePlayer::M34, nullptr, &PlayerShoot::M32Bullet, 1, false, true, "Yo", nullptr}},
};

static_assert(
    [] {
        int i = 0;
        for (const WeaponEntry& w : kWeaponTable) {
            if (static_cast<int>(w.id) != i++) return false;
        }
        return i == 6;
    }(),
    "the table lists the weapons in the order of WeaponId");

inline const WeaponEntry& EntryOf(WeaponId id) {
    return kWeaponTable[static_cast<int>(id)];
}

// Orders that decide the outcome should several flags ever be set at once (the inventory
// keeps it to one).
/// Hold: the ground form of the last held weapon in this order is the one remembered.
inline constexpr WeaponId kHoldOrder[] = {WeaponId::M32, WeaponId::RPG,    WeaponId::AK,
                                          WeaponId::M4,  WeaponId::Pistol, WeaponId::Shotgun};
/// Firing while aiming by itself: the light weapons and the RPG, in this order.
inline constexpr WeaponId kAutoAimFireOrder[] = {WeaponId::Pistol, WeaponId::AK, WeaponId::M4,
                                                 WeaponId::Shotgun, WeaponId::RPG};
/// Firing while aiming by the stick: the heavy weapons.
inline constexpr WeaponId kManualAimFireOrder[] = {WeaponId::RPG, WeaponId::M32};

/// Whether any weapon of the given kind is held.
inline bool HoldsAny(const WeaponManager& manager, bool heavy) {
    for (const WeaponEntry& w : kWeaponTable) {
        if (w.heavy == heavy && manager.*w.holding) return true;
    }
    return false;
}

}  // namespace game
