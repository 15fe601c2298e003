#pragma once

namespace engine {

/// `volume` kept within 0..1; a value that is not a number counts as silence.
inline float ClampVolume(float volume) {
    return volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f;
}

}  // namespace engine
