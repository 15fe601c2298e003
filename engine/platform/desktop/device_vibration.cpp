#include "engine/platform/device_vibration.hpp"

namespace engine {

void VibrateDevice(int /*milliseconds*/) {}

}  // namespace engine
