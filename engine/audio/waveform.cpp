/*
 * Maps text to a waveform by exact, case-sensitive comparison, so callers must handle nullopt for
 * any other spelling.
 */
#include "engine/audio/waveform.hpp"

namespace engine {

std::optional<Waveform> WaveformFromName(std::string_view name) {
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "sine") return Waveform::Sine;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

}  // namespace engine
