/*
 * Turns small JSON sound descriptions into clips and measures the samples instead of comparing
 * them with stored audio. Synth() chains the two stages under test: ParseSoundParams checks the
 * text and yields parameters, and SynthesizeSound renders them. Pitch is read from zero crossings,
 * loudness from Rms and Peak, and timing from the sample count at 44100 a second. The last test
 * stops at the parser and checks that a rejected description names its file and, where there is
 * one, the offending field.
 */
#include "engine/audio/sound_synthesizer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/load_error.hpp"
#include "tests/engine/audio/audio_rig.hpp"

namespace engine::testing {
namespace {

PcmClip Synth(const std::string& json) {
    return SynthesizeSound(ParseSoundParams(json, "test.json"));
}

TEST(SoundSynthesizer, SameParametersGiveIdenticalSamplesAndTheSeedChangesNoise) {
    // One noise layer and one square layer with sweep, slide, vibrato and filters: state left over
    // from the first call in any of these would make the second clip differ.
    const std::string noisy = R"({"seed": 7, "layers": [
        {"wave": "noise", "frequency": 9000, "sustain": 0.1, "decay": 0.2, "lowPass": 3000},
        {"wave": "square", "duty": 0.3, "dutySweep": 1, "frequency": 300, "slide": -1,
         "vibratoDepth": 1, "vibratoSpeed": 8, "decay": 0.1, "highPass": 200}]})";
    const PcmClip first = Synth(noisy);
    const PcmClip second = Synth(noisy);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_GT(Peak(first.samples), 1000);

    std::string reseeded = noisy;
    // The 9 is the length of the text \"seed\": 7 with its quotes, so just the digit changes.
    reseeded.replace(reseeded.find("\"seed\": 7"), 9, "\"seed\": 8");
    EXPECT_NE(Synth(reseeded).samples, first.samples);
}

TEST(SoundSynthesizer, LengthIsTheLongestLayerWithItsDelayAndSoundFollowsTheEnvelope) {
    struct Case {
        const char* layers;
        double seconds;
    };
    // A layer lasts delay + attack + sustain + decay, and layers overlap instead of queueing. In
    // the third case the second layer ends at 0.5 + 0.25 + 0.25 = 1 s, past the first, so the clip
    // has about 44100 samples.
    const Case cases[] = {
        {R"({"attack": 0.1, "sustain": 0.2, "decay": 0.3})", 0.6},
        {R"({"attack": 0, "sustain": 0, "decay": 0.05})", 0.05},
        {R"({"sustain": 0.1, "decay": 0}, {"delay": 0.5, "sustain": 0.25, "decay": 0.25})", 1.0},
    };
    for (const Case& c : cases) {
        const PcmClip clip = Synth(std::string(R"({"layers": [)") + c.layers + "]}");
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_NEAR(static_cast<double>(clip.samples.size()), c.seconds * 44100, 1.0) << c.layers;
        // A layer fades out to silence rather than stopping on a step.
        EXPECT_LT(std::abs(clip.samples.back()), 200) << c.layers;
    }

    // The attack rises from silence; the delayed layer is silent before it starts.
    const PcmClip rising = Synth(R"({"layers": [{"attack": 0.2, "sustain": 0.1, "decay": 0}]})");
    const std::span<const std::int16_t> s(rising.samples);
    // The attack takes 0.2 s, or 8820 samples. The first window is its opening 10 ms and the
    // second, from sample 8000, lies near its top.
    EXPECT_LT(Rms(s.subspan(0, 441)), Rms(s.subspan(8000, 441)) / 4);
    const PcmClip delayed = Synth(R"({"layers": [{"delay": 0.1, "sustain": 0.1}]})");
    // The delay is 4410 samples; looking at the first 4000 stays clear of the layer's start.
    EXPECT_EQ(Peak(std::span(delayed.samples).subspan(0, 4000)), 0);
}

TEST(SoundSynthesizer, SlideMovesThePitchTheWayItPoints) {
    struct Case {
        float slide;
        float deltaSlide;
        bool rises;
    };
    // The last two cases start with no slide at all, so deltaSlide alone has to bend the pitch.
    const Case cases[] = {
        {2.0f, 0.0f, true}, {-2.0f, 0.0f, false}, {0.0f, 6.0f, true}, {0.0f, -6.0f, false}};
    for (const Case& c : cases) {
        for (const char* wave : {"sine", "square", "saw", "triangle"}) {
            const PcmClip clip = Synth(std::string(R"({"layers": [{"wave": ")") + wave +
                                       R"(", "frequency": 400, "sustain": 1, "decay": 0,
                                       "slide": )" +
                                       std::to_string(c.slide) + R"(, "deltaSlide": )" +
                                       std::to_string(c.deltaSlide) + "}]}");
            const std::span<const std::int16_t> s(clip.samples);
            // The clip is one second long, so the first and last 11025 samples are compared. A
            // factor of 1.5 between them is far more than counting error could produce.
            const std::size_t quarter = s.size() / 4;
            const double early = ZeroCrossingRate(s.subspan(0, quarter));
            const double late = ZeroCrossingRate(s.subspan(3 * quarter, quarter));
            if (c.rises) {
                EXPECT_GT(late, early * 1.5) << wave << " slide " << c.slide;
            } else {
                EXPECT_LT(late, early / 1.5) << wave << " slide " << c.slide;
            }
        }
    }
}

TEST(SoundSynthesizer, JumpRaisesThePitchAtItsTime) {
    const PcmClip clip = Synth(R"({"layers": [{"wave": "sine", "frequency": 500, "sustain": 0.2,
        "decay": 0, "jumpRatio": 2, "jumpAt": 0.1}]})");
    // The jump falls at sample 4410. The windows, 0 to 4000 and 4600 to 7600, leave a gap around
    // it so that neither mixes the two pitches.
    const std::span<const std::int16_t> s(clip.samples);
    const double before = ZeroCrossingRate(s.subspan(0, 4000));
    // A sine crosses zero twice per cycle, so 500 Hz gives 1000 crossings in 44100 samples, about
    // 0.0227 per sample.
    EXPECT_NEAR(before, 2 * 500.0 / 44100, 0.001);
    EXPECT_NEAR(ZeroCrossingRate(s.subspan(4600, 3000)) / before, 2.0, 0.1);
}

TEST(SoundSynthesizer, LowPassDullsNoise) {
    const std::string open =
        R"({"layers": [{"wave": "noise", "frequency": 44100, "sustain": 0.3}]})";
    std::string dull = open;
    // The filter is inserted into the same text, so both sounds share every other parameter and
    // the difference comes from lowPass alone.
    dull.insert(dull.find("\"sustain\""), R"("lowPass": 500, )");
    EXPECT_LT(ZeroCrossingRate(Synth(dull).samples), ZeroCrossingRate(Synth(open).samples) / 3);
}

TEST(SoundParams, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Two cases concern sums: 8 + 8 seconds is too long and is blamed on decay, while a layer with
    // no length at all is blamed on sustain. The last two, an unclosed object and an array at the
    // top, have no field to name, so their empty string skips that check.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sqare"}]})", "layers[0].wave"},
        {R"({"layers": [{}, {"frequncy": 300}]})", "layers[1].frequncy"},
        {R"({"layers": [{"duty": 1.5}]})", "layers[0].duty"},
        {R"({"layers": [{"volume": "loud"}]})", "layers[0].volume"},
        {R"({"layers": [{"sustain": 8, "decay": 8}]})", "layers[0].decay"},
        {R"({"layers": [{"attack": 0, "sustain": 0, "decay": 0}]})", "layers[0].sustain"},
        {R"({"layers": []})", "layers"},
        {R"({"volume": 0.5})", "layers"},
        {R"({"layers": [{}], "seed": -1})", "seed"},
        {R"({"layers": [{}], "volumes": 1})", "volumes"},
        {R"({"layers": [3]})", "layers[0]"},
        {R"({"layers": [{}])", ""},
        {R"([1, 2])", ""},
    };
    for (const Case& c : cases) {
        try {
            ParseSoundParams(c.json, "assets/sounds/Bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(message.rfind("assets/sounds/Bad.json: ", 0), 0u) << message;
            if (*c.field != '\0') {
                // The separators on both sides demand the whole field path: looking for \"layers\"
                // does not accept a message about layers[0].wave.
                EXPECT_NE(message.find(std::string(": ") + c.field + ": "), std::string::npos)
                    << message;
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
