#pragma once

namespace game {

class Gun;
class WeaponManager;

/// The Gun of the weapon the hero holds: the last active child of `manager`'s object
/// that has one (null when there is none). Shots read it on activation so
/// that upgrades reach their damage.
Gun* HeldGun(const WeaponManager* manager);

}  // namespace game
