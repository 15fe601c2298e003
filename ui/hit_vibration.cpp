#include "ui/hit_vibration.hpp"

#include "engine/input/haptics.hpp"
#include "ui/player_settings.hpp"

namespace game {
namespace {

constexpr float kHitStrength = 0.6f;  // of the motors' full strength
constexpr float kHitSeconds = 0.08f;  // felt, yet over before the next hit of a burst

}  // namespace

void VibrateForHit(engine::Runtime& runtime) {
    auto* haptics = runtime.Service<engine::Haptics>();
    if (haptics == nullptr || ReadSetting(runtime.Settings(), kVibration) == 0) return;
    haptics->Pulse(kHitStrength, kHitSeconds);
}

}  // namespace game
