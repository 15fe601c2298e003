#include "engine/audio/sound_synthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/oscillator.hpp"

namespace engine {
namespace {

// A layer without a decay would end on a step; this many samples fade it out instead.
constexpr std::size_t kEndFadeSamples = 64;
// The low-pass corner of a sweeping filter is recomputed this often (samples).
constexpr std::size_t kFilterUpdateSamples = 32;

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
    const std::size_t count = std::min(ToSamples(l.EndSeconds()), mix.size()) - start;
    Oscillator osc(l.wave, seed);
    OnePoleFilter lowPass;
    OnePoleFilter highPass;
    if (l.highPass > 0.0f) highPass.SetCutoff(l.highPass);
    const double vibratoOctaves = l.vibratoDepth / 12.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kClipSampleRate;
        double octaves = l.slide * t + 0.5 * l.deltaSlide * t * t;
        if (l.vibratoDepth > 0.0f) {
            octaves += vibratoOctaves * std::sin(2.0 * std::numbers::pi * l.vibratoSpeed * t);
        }
        double frequency = l.frequency * std::exp2(octaves);
        if (l.jumpAt > 0.0f && t >= l.jumpAt) frequency *= l.jumpRatio;
        frequency = std::max(frequency, static_cast<double>(l.minFrequency));
        const float duty = std::clamp(l.duty + l.dutySweep * static_cast<float>(t), 0.05f, 0.95f);
        float y = osc.Next(frequency, duty);
        if (l.lowPass > 0.0f) {
            if (i % kFilterUpdateSamples == 0) {
                lowPass.SetCutoff(l.lowPass * std::exp2(l.lowPassSweep * t));
            }
            y = lowPass.LowPass(y);
        }
        if (l.highPass > 0.0f) y = highPass.HighPass(y);
        float level = Envelope(l, t) * l.volume;
        const std::size_t left = count - i;
        if (left < kEndFadeSamples) level *= static_cast<float>(left) / kEndFadeSamples;
        mix[start + i] += y * level;
    }
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix, float gain) {
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float x = std::clamp(mix[i] * gain, -1.0f, 1.0f);
        samples[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
    }
    return samples;
}

PcmClip SynthesizeSound(const SoundParams& params) {
    double end = 0.0;
    for (const SoundLayer& layer : params.layers) end = std::max(end, layer.EndSeconds());
    std::vector<float> mix(ToSamples(std::min(end, kMaxSoundSeconds)), 0.0f);
    for (std::size_t i = 0; i < params.layers.size(); ++i) {
        if (ToSamples(params.layers[i].delay) >= mix.size()) continue;
        const std::uint32_t seed =
            params.seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + 1u;
        RenderLayer(params.layers[i], seed, mix);
    }
    PcmClip clip;
    clip.samples = ToPcm16(mix, params.volume);
    return clip;
}

}  // namespace engine
