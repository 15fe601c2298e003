/*
 * Renders layered sound parameters into a 16-bit clip. SynthesizeSound sizes one float buffer to
 * the latest layer end, adds each layer into it, optionally saturates the sum, then scales and
 * converts it. Within a layer, pitch, duty and low-pass corner are recomputed from elapsed time in
 * blocks, while oscillator, filters and envelope run for every sample. Each layer has its own
 * oscillator and filters, so layers meet only in the mix.
 */
#include "engine/audio/sound_synthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/oscillator.hpp"

namespace engine {
namespace {

// A layer without a decay would end on a step; this many samples fade it out instead.
constexpr std::size_t kEndFadeSamples = 64;
// Slides, vibrato, duty sweep and filter sweep move this often (samples): smooth to the ear,
// and far cheaper than every sample.
constexpr std::size_t kControlSamples = 32;

std::size_t ToSamples(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kClipSampleRate));
}

float Envelope(const SoundLayer& l, double t) {
    if (t < l.attack) return static_cast<float>(t / l.attack);
    t -= l.attack;
    if (t < l.sustain) return static_cast<float>(1.0 + l.punch * (1.0 - t / l.sustain));
    t -= l.sustain;
    if (l.decay <= 0.0f) return 1.0f;
    const double left = std::max(0.0, 1.0 - t / l.decay);
    return static_cast<float>(left * left);
}

void RenderLayer(const SoundLayer& l, std::uint32_t seed, std::vector<float>& mix) {
    const std::size_t start = ToSamples(l.delay);
    // Needs start below mix.size(), which SynthesizeSound checks first; otherwise this unsigned
    // subtraction would wrap.
    const std::size_t count = std::min(ToSamples(l.EndSeconds()), mix.size()) - start;
    Oscillator osc(l.wave, seed);
    OnePoleFilter lowPass;
    OnePoleFilter highPass;
    if (l.highPass > 0.0f) highPass.SetCutoff(l.highPass);
    const double vibratoOctaves = l.vibratoDepth / 12.0;
    double frequency = l.frequency;
    float duty = l.duty;
    // Without a jump this is count, an index the loop never reaches.
    const std::size_t jumpSample = l.jumpAt > 0.0f ? ToSamples(l.jumpAt) : count;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kClipSampleRate;
        if (i % kControlSamples == 0) {
            // The slide integrated over time: slide 2 and deltaSlide -4 at t = 0.5 give 1 - 0.5 =
            // 0.5 octaves.
            double octaves = l.slide * t + 0.5 * l.deltaSlide * t * t;
            if (l.vibratoDepth > 0.0f) {
                octaves += vibratoOctaves * std::sin(2.0 * std::numbers::pi * l.vibratoSpeed * t);
            }
            frequency = l.frequency * std::exp2(octaves);
            duty = std::clamp(l.duty + l.dutySweep * static_cast<float>(t), 0.05f, 0.95f);
            if (l.lowPass > 0.0f) lowPass.SetCutoff(l.lowPass * std::exp2(l.lowPassSweep * t));
        }
        // The jump is exact to the sample, for a crisp step.
        if (i % kControlSamples == 0 || i == jumpSample) {
            // `frequency` itself never includes the ratio, so repeating this in each block does
            // not compound the jump. The floor comes last and so limits the jumped pitch too.
            const double jumped = i >= jumpSample ? frequency * l.jumpRatio : frequency;
            osc.SetFrequency(std::max(jumped, static_cast<double>(l.minFrequency)));
        }
        float y = osc.Next(duty);
        if (l.lowPass > 0.0f) y = lowPass.LowPass(y);
        if (l.highPass > 0.0f) y = highPass.HighPass(y);
        float level = Envelope(l, t) * l.volume;
        // Counts down to 1, so the last sample keeps 1/64 of its level.
        const std::size_t left = count - i;
        if (left < kEndFadeSamples) level *= static_cast<float>(left) / kEndFadeSamples;
        mix[start + i] += y * level;
    }
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix, float gain) {
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float x = std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f;
        // The cast truncates toward zero, so half is added away from zero first: -0.6 becomes
        // -1.1, then -1.
        samples[i] = static_cast<std::int16_t>(x + (x < 0.0f ? -0.5f : 0.5f));
    }
    return samples;
}

std::size_t SoundSampleCount(const SoundParams& params) {
    double end = 0.0;
    for (const SoundLayer& layer : params.layers) end = std::max(end, layer.EndSeconds());
    return ToSamples(std::min(end, kMaxSoundSeconds));
}

PcmClip SynthesizeSound(const SoundParams& params) {
    std::vector<float> mix(SoundSampleCount(params), 0.0f);
    for (std::size_t i = 0; i < params.layers.size(); ++i) {
        if (ToSamples(params.layers[i].delay) >= mix.size()) continue;
        // Unsigned arithmetic wraps by design; the term in i gives each layer a different seed, so
        // two noise layers do not run in step.
        const std::uint32_t seed =
            params.seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + 1u;
        RenderLayer(params.layers[i], seed, mix);
    }
    if (params.drive > 0.0f) {
        // Normalised so that a full-scale peak stays at full scale while quieter parts rise.
        const float norm = 1.0f / std::tanh(params.drive);
        for (float& x : mix) x = std::tanh(params.drive * x) * norm;
    }
    PcmClip clip;
    clip.samples = ToPcm16(mix, params.volume);
    return clip;
}

}  // namespace engine
