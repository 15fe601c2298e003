#pragma once

#include "engine/core/runtime.hpp"

namespace game {

/// A short buzz for a hit the hero took, when the player keeps vibration on (the settings
/// panel) and the platform can buzz.
void VibrateForHit(engine::Runtime& runtime);

}  // namespace game
