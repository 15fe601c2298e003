#pragma once

namespace game {

inline constexpr int kHeroLayer = 9;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kBossLayer = 21;

/// The layers the hero's bullets, rockets and explosions act on.
inline bool IsEnemyOrBossLayer(int layer) {
    return layer == kEnemyLayer || layer == kBossLayer;
}

}  // namespace game
