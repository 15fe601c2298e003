#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/waveform.hpp"

namespace engine {

/// One voice of a synthesized sound effect; the file spells each member by the same name.
/// Defaults give a plain 440 Hz square beep of 0.2 s, so a file only lists what differs.
struct SoundLayer {
    Waveform wave = Waveform::Square;  ///< the shape ("square", "saw", "triangle", ...)
    float duty = 0.5f;                 ///< square only: high share of a period, 0..1
    float dutySweep = 0.0f;            ///< change of duty per second (kept within 0.05..0.95)
    float frequency = 440.0f;          ///< start pitch, Hz (noise: the rate of new random values)
    float slide = 0.0f;                ///< pitch change, octaves per second (positive rises)
    float deltaSlide = 0.0f;           ///< change of slide, octaves per second per second
    float minFrequency = 20.0f;        ///< a falling slide stops at this pitch, Hz
    float jumpRatio = 1.0f;            ///< pitch multiplier applied once, at jumpAt (coin "bling")
    float jumpAt = 0.0f;  ///< when the jump happens, seconds after the layer starts; 0 = never
    float vibratoDepth = 0.0f;  ///< pitch wobble, semitones
    float vibratoSpeed = 0.0f;  ///< pitch wobble rate, Hz
    float attack = 0.0f;        ///< rise from silence, seconds
    float sustain = 0.1f;       ///< hold at full level, seconds
    float punch = 0.0f;         ///< extra level at the start of the hold, fading over it; 0..1
    float decay = 0.1f;         ///< fall to silence, seconds (quadratic, like a struck object)
    float lowPass = 0.0f;       ///< low-pass corner, Hz; 0 = off
    float lowPassSweep = 0.0f;  ///< change of the low-pass corner, octaves per second
    float highPass = 0.0f;      ///< high-pass corner, Hz; 0 = off
    float volume = 1.0f;        ///< layer gain, 0..1
    float delay = 0.0f;         ///< start of the layer after the start of the sound, seconds

    /// Seconds from the start of the sound to the end of this layer.
    double EndSeconds() const { return static_cast<double>(delay) + attack + sustain + decay; }
};

/// A whole sound effect file: layers mixed together, then scaled by `volume`.
struct SoundParams {
    std::vector<SoundLayer> layers;  ///< at least one
    float volume = 1.0f;             ///< gain of the mix, 0..1
    float drive = 0.0f;              ///< soft saturation of the mix (thicker blasts); 0 = off
    std::uint32_t seed = 1;          ///< seed of the noise layers (same seed, same clip)
};

/// Longest sound effect a file may describe, seconds (bounds what a file can allocate).
inline constexpr double kMaxSoundSeconds = 10.0;

/// Reads a sound parameter file. Throws LoadError naming `file` and the field at fault.
SoundParams ParseSoundParams(std::string_view text, std::string_view file);

}  // namespace engine
