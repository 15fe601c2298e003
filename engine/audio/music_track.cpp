/*
 * Reads a music file into voices of timed notes and mixes them into one looping clip.
 * ParseMusicTrack checks the ranges and the total length, which the rendering then relies on.
 * RenderMusicTrack sizes a float buffer with TrackSampleCount, so the length announced beforehand
 * matches the mix, and RenderNote adds each sounding note to it, wrapping at the end. The sum
 * becomes 16-bit PCM only after the last note.
 */
#include "engine/audio/music_track.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/json_fields.hpp"
#include "engine/audio/oscillator.hpp"
#include "engine/audio/sound_synthesizer.hpp"

namespace engine {
namespace {

constexpr std::size_t kMaxVoices = 8;
constexpr std::size_t kEndFadeSamples = 64;
// Slides and vibrato move the pitch this often (samples): smooth to the ear, and cheap.
constexpr std::size_t kControlSamples = 32;

// Fields left out keep the defaults of MusicVoice, because each member is passed as its own
// fallback. An unknown waveform name or an empty note line is an error.
MusicVoice ReadVoice(const nlohmann::json& object, std::string_view file, std::string path) {
    JsonFields f(object, file, std::move(path));
    MusicVoice v;
    if (f.Has("wave")) {
        const std::string name = f.String("wave", "");
        const std::optional<Waveform> wave = WaveformFromName(name);
        if (!wave) {
            f.Fail("wave", "unknown waveform '" + name +
                               "' (expected square, saw, triangle, sine or noise)");
        }
        v.wave = *wave;
    }
    v.duty = f.Number("duty", v.duty, 0.05f, 0.95f);
    v.volume = f.Number("volume", v.volume, 0.0f, 1.0f);
    v.attack = f.Number("attack", v.attack, 0.0f, 10.0f);
    v.decay = f.Number("decay", v.decay, 0.0f, 10.0f);
    v.sustainLevel = f.Number("sustainLevel", v.sustainLevel, 0.0f, 1.0f);
    v.release = f.Number("release", v.release, 0.0f, 10.0f);
    v.gate = f.Number("gate", v.gate, 0.0f, 1.0f);
    v.slide = f.Number("slide", v.slide, -64.0f, 64.0f);
    v.vibratoDepth = f.Number("vibratoDepth", v.vibratoDepth, 0.0f, 24.0f);
    v.vibratoSpeed = f.Number("vibratoSpeed", v.vibratoSpeed, 0.0f, 100.0f);
    v.lowPass = f.Number("lowPass", v.lowPass, 0.0f, 22050.0f);
    if (!f.Has("notes")) f.Fail("notes", "missing");
    const std::string notes = f.String("notes", "");
    std::string error;
    if (!ParseScore(notes, v.notes, error)) f.Fail("notes", error);
    if (v.notes.empty()) f.Fail("notes", "no notes");
    f.Finish();
    return v;
}

double SecondsPerBeat(const MusicTrack& track) {
    return 60.0 / track.tempo;
}

// Rounds to the nearest sample. Note starts are converted from their absolute time, so rounding
// errors don't add up along a voice.
std::size_t ToSamples(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kClipSampleRate));
}

// A note's envelope counted in samples, with its divisions done once: the inner loop runs
// for every sample of every note and is most of the cost of loading the music.
struct NoteEnvelope {
    NoteEnvelope(const MusicVoice& v, double gateSeconds) {
        attackEnd = static_cast<double>(v.attack) * kClipSampleRate;
        decayEnd = attackEnd + static_cast<double>(v.decay) * kClipSampleRate;
        gateEnd = gateSeconds * kClipSampleRate;
        // A zero attack or decay leaves its step at 0; Held() then never enters that stage, so the
        // step goes unused.
        attackStep = attackEnd > 0.0 ? static_cast<float>(1.0 / attackEnd) : 0.0f;
        decayStep = decayEnd > attackEnd ? static_cast<float>(1.0 / (decayEnd - attackEnd)) : 0.0f;
        sustain = v.sustainLevel;
        releaseStep = v.release > 0.0f ? 1.0f / (v.release * kClipSampleRate) : 0.0f;
        // Needs the fields set above. A gate that closes during the attack or decay makes the
        // release start from the level reached there, without a jump.
        gateLevel = Held(gateEnd);
    }

    // Level before the release: attack, decay, then the held sustain level.
    float Held(double i) const {
        if (i < attackEnd) return static_cast<float>(i) * attackStep;
        if (i < decayEnd)
            return 1.0f - (1.0f - sustain) * static_cast<float>(i - attackEnd) * decayStep;
        return sustain;
    }

    float At(std::size_t sample) const {
        const auto i = static_cast<double>(sample);
        if (i < gateEnd) return Held(i);
        // The release falls as a square: halfway through, `left` is 0.5 and a quarter of gateLevel
        // remains. With no release the note is silent once the gate closes.
        const float left = std::max(0.0f, 1.0f - static_cast<float>(i - gateEnd) * releaseStep);
        return releaseStep > 0.0f ? gateLevel * left * left : 0.0f;
    }

    double attackEnd, decayEnd, gateEnd;
    float attackStep, decayStep, sustain, releaseStep, gateLevel;
};

void RenderNote(const MusicVoice& v, const ScoreNote& note, double secondsPerBeat,
                std::uint32_t seed, std::vector<float>& loop) {
    const double gateSeconds = note.length * secondsPerBeat * v.gate;
    // The release is added to the gated time, so a note may ring into the next one or past the
    // loop's end.
    const std::size_t count = ToSamples(gateSeconds + v.release);
    if (count == 0) return;
    const std::size_t start = ToSamples(note.start * secondsPerBeat);
    const NoteEnvelope envelope(v, gateSeconds);
    const bool bends = v.slide != 0.0f || v.vibratoDepth > 0.0f;
    // The oscillator and filter are new for every note, so no state carries over from the one
    // before.
    Oscillator osc(v.wave, seed);
    OnePoleFilter lowPass;
    if (v.lowPass > 0.0f) lowPass.SetCutoff(v.lowPass);
    osc.SetFrequency(note.frequency);
    // The modulo covers a start that rounds up to the loop's length; the wrap below folds the tail
    // onto the start, several times if it is longer than the loop.
    std::size_t out = start % loop.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (bends && i % kControlSamples == 0) {
            const double t = static_cast<double>(i) / kClipSampleRate;
            const double wobble =
                v.vibratoDepth / 12.0 * std::sin(2.0 * std::numbers::pi * v.vibratoSpeed * t);
            // The exponent is in octaves, hence the depth in semitones divided by 12. A slide of 1
            // after half a second multiplies the frequency by 2^0.5, about 1.41.
            osc.SetFrequency(note.frequency * std::exp2(v.slide * t + wobble));
        }
        float level = envelope.At(i) * v.volume;
        const std::size_t remaining = count - i;
        // Ramps the last samples down to 1/64 of their level, so a note without a release doesn't
        // end in a click.
        if (remaining < kEndFadeSamples) level *= static_cast<float>(remaining) / kEndFadeSamples;
        float y = osc.Next(v.duty);
        if (v.lowPass > 0.0f) y = lowPass.LowPass(y);
        loop[out] += y * level;
        if (++out == loop.size()) out = 0;
    }
}

}  // namespace

double TrackSeconds(const MusicTrack& track) {
    double beats = 0.0;
    for (const MusicVoice& voice : track.voices) {
        if (!voice.notes.empty()) {
            // Notes lie end to end, so the last one marks the voice's end, trailing rests
            // included. A shorter voice isn't repeated to fill the loop.
            beats = std::max(beats, voice.notes.back().start + voice.notes.back().length);
        }
    }
    return beats * SecondsPerBeat(track);
}

std::size_t TrackSampleCount(const MusicTrack& track) {
    // At least one sample, because RenderNote takes a remainder by the buffer's size.
    return std::max<std::size_t>(1, ToSamples(TrackSeconds(track)));
}

MusicTrack ParseMusicTrack(std::string_view text, std::string_view file) {
    const nlohmann::json root = ParseAudioJson(text, file);
    JsonFields f(root, file, "");
    MusicTrack track;
    // Read only to mark it as known; otherwise Finish() would reject a file with a comment.
    f.String("comment", "");
    track.tempo = f.Number("tempo", track.tempo, 20.0f, 1000.0f);
    track.volume = f.Number("volume", track.volume, 0.0f, 1.0f);
    track.seed = static_cast<std::uint32_t>(f.Integer("seed", track.seed, 0, 0xffffffffLL));
    const nlohmann::json& voices = f.Array("voices", kMaxVoices);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        track.voices.push_back(ReadVoice(voices[i], file, "voices[" + std::to_string(i) + "]"));
    }
    // The note limit alone wouldn't bound the buffer: 20000 notes of 64 beats at tempo 20 would
    // last 3,840,000 seconds.
    if (TrackSeconds(track) > kMaxTrackSeconds) {
        f.Fail("voices", "the track lasts " + std::to_string(TrackSeconds(track)) +
                             " s, more than " + std::to_string(int(kMaxTrackSeconds)));
    }
    f.Finish();
    return track;
}

PcmClip RenderMusicTrack(const MusicTrack& track) {
    PcmClip clip;
    std::vector<float> loop(TrackSampleCount(track), 0.0f);
    const double secondsPerBeat = SecondsPerBeat(track);
    for (std::size_t v = 0; v < track.voices.size(); ++v) {
        const MusicVoice& voice = track.voices[v];
        for (std::size_t n = 0; n < voice.notes.size(); ++n) {
            // Rests need no rendering; their length is already in the starts of later notes.
            if (voice.notes[n].frequency <= 0.0) continue;
            // Unsigned arithmetic wraps by definition. Within the parser's limits of 8 voices and
            // 20000 notes, each note of a track gets a different seed, and the same track gets the
            // same seeds on every render.
            const std::uint32_t seed = track.seed * 2654435761u +
                                       static_cast<std::uint32_t>(v) * 40503u +
                                       static_cast<std::uint32_t>(n) * 9973u + 1u;
            RenderNote(voice, voice.notes[n], secondsPerBeat, seed, loop);
        }
    }
    clip.samples = ToPcm16(loop, track.volume);
    return clip;
}

}  // namespace engine
