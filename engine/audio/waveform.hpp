#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The basic shapes the synthesizer and the music renderer draw from.
enum class Waveform {
    Square,    ///< pulse with a duty cycle
    Saw,       ///< rising ramp
    Triangle,  ///< symmetric ramp up and down
    Sine,      ///< pure tone
    Noise,     ///< random steps, a new value per period (the frequency colours the noise)
};

/// The waveform named by its file spelling ("square", "saw", ...); nullopt for other names.
std::optional<Waveform> WaveformFromName(std::string_view name);

}  // namespace engine
