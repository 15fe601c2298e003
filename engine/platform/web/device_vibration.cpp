#include "engine/platform/device_vibration.hpp"

#include <emscripten.h>

namespace engine {

EM_JS(void, TwVibrate, (int milliseconds), {
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (touched && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

void VibrateDevice(int milliseconds) {
    TwVibrate(milliseconds);
}

}  // namespace engine
