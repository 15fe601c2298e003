// The libraries the program opens when first needed: none is loaded by a headless run that
// draws nothing and plays nothing, and each is there once its first user needs it.
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"

namespace engine::testing {
namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool Loaded(const char* name) {
    auto match = [](dl_phdr_info* info, std::size_t, void* wanted) -> int {
        return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(wanted));
    };
    return dl_iterate_phdr(match, const_cast<char*>(name)) != 0;
}

struct Expected {
    const char* library;
    bool loaded;
};

// Prints each library found otherwise than expected; returns how many.
int Check(const char* after, std::initializer_list<Expected> libraries) {
    int wrong = 0;
    for (const Expected& e : libraries) {
        if (Loaded(e.library) == e.loaded) continue;
        std::fprintf(stderr, "after %s: %s is %s\n", after, e.library,
                     e.loaded ? "not loaded" : "loaded");
        ++wrong;
    }
    return wrong;
}

// What the death test's new process runs; its exit status is the number of surprises.
[[noreturn]] void StartHeadlessThenDrawPlayAndWrite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path assets =
        std::filesystem::path(TW_FIXTURES_DIR) / "platform/fixtures/assets";
    Runtime runtime{RuntimeOptions{.assetsDir = assets, .dataDir = {}}};
    runtime.CreateEmptyScene("Test");
    int wrong = Check("start", {{"libSDL2_mixer", false},
                                {"libSDL2_image", false},
                                {"libSDL2_ttf", false},
                                {"libfontconfig", false}});

    SdlPlatformOptions options;
    options.headless = true;
    options.headlessDrawing = HeadlessDrawing::LastFrame;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(runtime, options);
    std::unique_ptr<AudioDevice> silent = OpenAudioDevice(true);
    runtime.Frame(1.0f / 60);
    wrong += Check("a headless frame", {{"libSDL2_mixer", false},
                                        {"libSDL2_image", false},
                                        {"libSDL2_ttf", false},
                                        {"libfontconfig", false}});

    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / "on_demand_libraries_test.png";
    std::string error;
    if (!platform || !platform->SaveScreenshot(shot, &error)) {
        std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
        ++wrong;
    }
    std::filesystem::remove(shot);
    wrong += Check("a screenshot", {{"libSDL2_mixer", false},
                                    {"libSDL2_image", true},
                                    {"libSDL2_ttf", true},
                                    {"libfontconfig", true}});

    if (!SdlAudioDevice::Open(&error)) {
        std::fprintf(stderr, "no audio device: %s\n", error.c_str());
        ++wrong;
    }
    wrong += Check("an audio device", {{"libSDL2_mixer", true}});
    std::exit(wrong);
}

// A death test of the thread-safe style runs in a new process of this program, so what it
// sees loaded is what the program loads itself, whatever ran before it here.
TEST(OnDemandLibraries, AreOpenedByTheirFirstUserNotAtStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartHeadlessThenDrawPlayAndWrite(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::testing
