#include "engine/audio/clip_library.hpp"

#include <gtest/gtest.h>

#include "engine/data/load_error.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"

namespace engine::testing {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(TW_FIXTURES_DIR) / "audio" / "fixtures" / "library";

TEST(ClipLibrary, FindsSoundsAndMusicByNameAndSynthesizesEachOnce) {
    ClipLibrary library(kFixtures);
    const LibraryClip& beep = library.Load("Beep");
    EXPECT_EQ(beep.bus, AudioBus::Effects);
    EXPECT_NEAR(beep.pcm->Seconds(), 0.1, 1e-3);
    EXPECT_EQ(library.Load("Beep").pcm, beep.pcm);
    const LibraryClip& tune = library.Load("Tune");
    EXPECT_EQ(tune.bus, AudioBus::Music);
    EXPECT_NEAR(tune.pcm->Seconds(), 1.0, 1e-3);

    RecordingAudioDevice device;
    const ClipId id = library.Register(device, "Tune");
    EXPECT_EQ(library.Register(device, "Tune"), id);
    EXPECT_EQ(device.ClipName(id), "Tune");
    EXPECT_EQ(library.AvailableNames(), (std::vector<std::string>{"Beep", "Broken", "Tune"}));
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
    EXPECT_THROW(library.LoadAll(), LoadError);
    EXPECT_EQ(library.Loaded().count("Broken"), 0u);
}

}  // namespace
}  // namespace engine::testing
