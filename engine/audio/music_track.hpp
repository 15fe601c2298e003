#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/music_score.hpp"
#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/waveform.hpp"

namespace engine {

/// The instrument and the notes of one line of a track; the file spells each member by the
/// same name. Each note sounds with its own envelope: rise over `attack`, fall over `decay` to
/// `sustainLevel`, held until `gate` of the note's length has passed, then `release` to silence.
struct MusicVoice {
    Waveform wave = Waveform::Square;  ///< the shape ("square", "saw", ...)
    float duty = 0.5f;                 ///< square only: high share of a period, 0..1
    float volume = 0.3f;               ///< gain of this voice, 0..1
    float attack = 0.005f;             ///< seconds
    float decay = 0.1f;                ///< seconds
    float sustainLevel = 0.6f;         ///< held level, 0..1 of the peak
    float release = 0.05f;             ///< seconds after the gate closes
    float gate = 0.9f;                 ///< share of the note's length it is held, 0..1
    float slide = 0.0f;                ///< pitch change from each note's start, octaves per second
    float vibratoDepth = 0.0f;         ///< semitones
    float vibratoSpeed = 0.0f;         ///< Hz
    float lowPass = 0.0f;              ///< low-pass corner, Hz; 0 = off
    std::vector<ScoreNote> notes;      ///< from the voice's "notes" line
};

/// A music file: voices played together at one tempo, rendered as one seamless loop.
struct MusicTrack {
    float tempo = 120.0f;            ///< beats per minute; note lengths count beats
    float volume = 1.0f;             ///< gain of the mix, 0..1
    std::uint32_t seed = 1;          ///< seed of noise voices (drums)
    std::vector<MusicVoice> voices;  ///< at least one
};

/// Longest track a file may describe, seconds (bounds what a file can allocate).
inline constexpr double kMaxTrackSeconds = 300.0;

/// Reads a music file. Throws LoadError naming `file` and the field at fault.
MusicTrack ParseMusicTrack(std::string_view text, std::string_view file);

/// Renders the track to mono PCM as one loop: the loop is as long as the longest voice, and
/// the release tails that ring past its end are folded onto its start, so the clip repeats
/// without a seam.
PcmClip RenderMusicTrack(const MusicTrack& track);

/// Length of the loop in seconds.
double TrackSeconds(const MusicTrack& track);

/// How many samples RenderMusicTrack(track) gives, without rendering.
std::size_t TrackSampleCount(const MusicTrack& track);

}  // namespace engine
