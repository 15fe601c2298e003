#pragma once

namespace game {

/// The weapons, light ones first, in the catalogue's order.
enum class WeaponId { AK, M4, Pistol, Shotgun, RPG, M32 };

}  // namespace game
