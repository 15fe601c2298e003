/*
 * Turns the text of a sound file into SoundParams. ParseSoundParams reads the top-level fields,
 * then sends each entry of the layers array through ReadLayer, which starts from a default
 * SoundLayer and overwrites it field by field, giving a range for each number. The limit on a
 * layer's total length spans several fields, so it is checked after they have been read. Finish is
 * called on each object last, once its fields have been asked for.
 */
#include "engine/audio/sound_params.hpp"

#include <string>

#include "engine/audio/json_fields.hpp"

namespace engine {
namespace {

constexpr std::size_t kMaxLayers = 16;

Waveform ReadWave(JsonFields& fields, std::string_view key, Waveform fallback) {
    if (!fields.Has(key)) return fallback;
    const std::string name = fields.String(key, "");
    // The dereference at the end relies on Fail not returning when the name is unknown.
    const std::optional<Waveform> wave = WaveformFromName(name);
    if (!wave) {
        fields.Fail(
            key, "unknown waveform '" + name + "' (expected square, saw, triangle, sine or noise)");
    }
    return *wave;
}

SoundLayer ReadLayer(const nlohmann::json& object, std::string_view file, std::string path) {
    JsonFields f(object, file, std::move(path));
    SoundLayer l;
    // Each read passes the member's current value as the fallback, so the defaults live in
    // SoundLayer alone and are not repeated here.
    l.wave = ReadWave(f, "wave", l.wave);
    l.duty = f.Number("duty", l.duty, 0.0f, 1.0f);
    l.dutySweep = f.Number("dutySweep", l.dutySweep, -10.0f, 10.0f);
    l.frequency = f.Number("frequency", l.frequency, 1.0f, 44100.0f);
    l.slide = f.Number("slide", l.slide, -64.0f, 64.0f);
    l.deltaSlide = f.Number("deltaSlide", l.deltaSlide, -1000.0f, 1000.0f);
    l.minFrequency = f.Number("minFrequency", l.minFrequency, 1.0f, 20000.0f);
    l.jumpRatio = f.Number("jumpRatio", l.jumpRatio, 0.0625f, 16.0f);
    l.jumpAt = f.Number("jumpAt", l.jumpAt, 0.0f, kMaxSoundSeconds);
    l.vibratoDepth = f.Number("vibratoDepth", l.vibratoDepth, 0.0f, 24.0f);
    l.vibratoSpeed = f.Number("vibratoSpeed", l.vibratoSpeed, 0.0f, 100.0f);
    l.attack = f.Number("attack", l.attack, 0.0f, kMaxSoundSeconds);
    l.sustain = f.Number("sustain", l.sustain, 0.0f, kMaxSoundSeconds);
    l.punch = f.Number("punch", l.punch, 0.0f, 1.0f);
    l.decay = f.Number("decay", l.decay, 0.0f, kMaxSoundSeconds);
    l.lowPass = f.Number("lowPass", l.lowPass, 0.0f, 22050.0f);
    l.lowPassSweep = f.Number("lowPassSweep", l.lowPassSweep, -64.0f, 64.0f);
    l.highPass = f.Number("highPass", l.highPass, 0.0f, 22050.0f);
    l.volume = f.Number("volume", l.volume, 0.0f, 1.0f);
    l.delay = f.Number("delay", l.delay, 0.0f, kMaxSoundSeconds);
    // The single ranges are not enough: four values of 10 s each would pass them and add up to 40
    // s.
    if (l.EndSeconds() > kMaxSoundSeconds) {
        f.Fail("decay", "delay + attack + sustain + decay must stay within " +
                            std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s");
    }
    if (l.EndSeconds() <= 0.0) f.Fail("sustain", "the layer has no length");
    f.Finish();
    return l;
}

}  // namespace

SoundParams ParseSoundParams(std::string_view text, std::string_view file) {
    const nlohmann::json root = ParseAudioJson(text, file);
    JsonFields f(root, file, "");
    SoundParams params;
    f.String("comment", "");
    params.volume = f.Number("volume", params.volume, 0.0f, 1.0f);
    params.drive = f.Number("drive", params.drive, 0.0f, 10.0f);
    // The range 0..0xffffffff is exactly that of uint32_t, so the cast loses nothing.
    params.seed = static_cast<std::uint32_t>(f.Integer("seed", params.seed, 0, 0xffffffffLL));
    const nlohmann::json& layers = f.Array("layers", kMaxLayers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The path, such as "layers[2]", lets an error name the layer as well as the field.
        params.layers.push_back(ReadLayer(layers[i], file, "layers[" + std::to_string(i) + "]"));
    }
    f.Finish();
    return params;
}

}  // namespace engine
