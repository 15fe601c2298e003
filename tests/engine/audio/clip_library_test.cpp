/*
 * Checks that clips found by name are shared rather than made again, and that names which cannot
 * be loaded raise an error. Load gives a clip's bus and its source, Register puts that clip on a
 * device and returns an id, and samples come into being only once Samples() is asked for. Each
 * test builds its own library over the same fixture folder, so SynthesizedCount starts from zero
 * every time.
 */
#include "engine/audio/clip_library.hpp"

#include <gtest/gtest.h>

#include "engine/data/load_error.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"

namespace engine::testing {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(TW_FIXTURES_DIR) / "audio" / "fixtures" / "library";

// Loading, registering and playing on a device that only records never synthesizes: the
// lengths the recording device plays by are known from the parameters.
TEST(ClipLibrary, FindsSoundsAndMusicByNameWithoutSynthesizingThem) {
    ClipLibrary library(kFixtures);
    const LibraryClip& beep = library.Load("Beep");
    EXPECT_EQ(beep.bus, AudioBus::Effects);
    EXPECT_NEAR(beep.source->Seconds(), 0.1, 1e-3);
    EXPECT_EQ(library.Load("Beep").source, beep.source);
    const LibraryClip& tune = library.Load("Tune");
    EXPECT_EQ(tune.bus, AudioBus::Music);
    EXPECT_NEAR(tune.source->Seconds(), 1.0, 1e-3);

    RecordingAudioDevice device;
    const ClipId id = library.Register(device, "Tune");
    EXPECT_EQ(library.Register(device, "Tune"), id);
    EXPECT_EQ(device.ClipName(id), "Tune");
    const VoiceId voice = device.PlayVoice(kNoVoice, id, 1.0f, 1.0f, false);
    device.PlayOneShot(library.Register(device, "Beep"), 1.0f, 1.0f);
    // Tune lasts about 1.0 s at pitch 1: at 0.9 s it still sounds, and at 0.9 + 0.2 = 1.1 s it has
    // ended.
    device.AdvanceSeconds(0.9);
    EXPECT_TRUE(device.IsVoicePlaying(voice));
    device.AdvanceSeconds(0.2);
    EXPECT_FALSE(device.IsVoicePlaying(voice));
    EXPECT_EQ(library.SynthesizedCount(), 0u);
    EXPECT_FALSE(tune.source->Ready());
    // Broken is listed although loading it throws: a name in this list does not mean that the file
    // can be read.
    EXPECT_EQ(library.AvailableNames(),
              (std::vector<std::string>{"Beep", "BeepTwin", "Broken", "Tune"}));
}

// BeepTwin spells Beep's parameters in another order, with a comment.
TEST(ClipLibrary, AClipIsSynthesizedOnceForEveryNameAndDeviceThatUsesIt) {
    ClipLibrary library(kFixtures);
    RecordingAudioDevice first;
    RecordingAudioDevice second;
    library.Register(first, "Beep");
    library.Register(second, "Beep");
    library.Register(first, "BeepTwin");
    const LibraryClip& beep = library.Load("Beep");
    const LibraryClip& twin = library.Load("BeepTwin");
    ASSERT_EQ(twin.source, beep.source);
    const PcmClip& samples = beep.source->Samples();
    EXPECT_EQ(&twin.source->Samples(), &samples);
    EXPECT_EQ(library.SynthesizedCount(), 1u);
    // SynthesizeFile makes a separate clip outside the library, so it does not add to the count:
    // Beep is one, and Tune below makes it two.
    EXPECT_EQ(samples.samples, SynthesizeFile(beep.file, AudioBus::Effects).samples);

    library.Load("Tune").source->Samples();
    EXPECT_EQ(library.SynthesizedCount(), 2u);
}

TEST(ClipLibrary, MissingBadAndPathLikeNamesAreLoadErrors) {
    ClipLibrary library(kFixtures);
    struct Case {
        const char* name;
        const char* mentions;
    };
    const Case cases[] = {
        {"Broken", "Broken.json: layers[0].sustian: unknown field"},
        {"Nothing", "no Nothing.json"},
        {"../sounds/Beep", "not a plain name"},
        {"", "not a plain name"},
    };
    for (const Case& c : cases) {
        try {
            library.Load(c.name);
            ADD_FAILURE() << "loaded " << c.name;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << error.what();
        }
    }
    // One bad file makes the whole LoadAll throw, and the failed clip leaves no entry behind in
    // Loaded().
    EXPECT_THROW(library.LoadAll(), LoadError);
    EXPECT_EQ(library.Loaded().count("Broken"), 0u);
}

}  // namespace
}  // namespace engine::testing
