#pragma once

namespace engine {

/// Buzzes the device itself for `milliseconds`. In the browser that is the page's vibration
/// call, made only once the player has touched the page (browsers refuse it before, with a
/// warning) and only where the browser has one; the desktop has nothing to buzz.
void VibrateDevice(int milliseconds);

}  // namespace engine
