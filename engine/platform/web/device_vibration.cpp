/*
 * Hands a vibration length in milliseconds to the browser's navigator.vibrate.
 */
#include "engine/platform/device_vibration.hpp"

#include <emscripten.h>

namespace engine {

// Where the browser lacks userActivation, the gesture check is skipped and vibrate is still
// called.
EM_JS(void, TwVibrate, (int milliseconds), {
    if (!navigator.vibrate) return;
    const activation = navigator.userActivation;
    if (activation && !activation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
});

void VibrateDevice(int milliseconds) {
    TwVibrate(milliseconds);
}

}  // namespace engine
