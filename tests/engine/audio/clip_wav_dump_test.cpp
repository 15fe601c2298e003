// A helper for whoever tunes the sounds, not part of ./test: writes every clip of the assets
// to a WAV file, to listen to or to measure (sox FILE -n stat). Run it with
//   build/tests/engine/engine_tests --gtest_also_run_disabled_tests --gtest_filter='ClipWav*'
// The files go to $TW_CLIP_WAV_DIR, or to tenthwave-clips in the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/wav_encoder.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine::testing {
namespace {

TEST(ClipWavDump, DISABLED_WriteEveryClipToWav) {
    const char* dir = std::getenv("TW_CLIP_WAV_DIR");
    const std::filesystem::path out =
        dir != nullptr ? std::filesystem::path(dir)
                       : std::filesystem::temp_directory_path() / "tenthwave-clips";
    std::filesystem::create_directories(out);
    ClipLibrary library(TW_ASSETS_DIR);
    library.LoadAll();
    for (const auto& [name, clip] : library.Loaded()) {
        const std::vector<std::uint8_t> bytes = EncodeWav(clip.source->Samples());
        ASSERT_TRUE(WriteFileAtomically(out / (name + ".wav"), bytes)) << name;
        std::cout << (out / (name + ".wav")).string() << "  " << clip.source->Seconds() << " s\n";
    }
}

}  // namespace
}  // namespace engine::testing
