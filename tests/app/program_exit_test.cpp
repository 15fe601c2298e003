// The program ends with a message and a non-zero status when it cannot do what was asked:
// no display for a window, or output it cannot write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_run.hpp"

namespace app {
namespace {

struct ExitCase {
    const char* what;
    std::string env;
    std::string args;
    std::string line;
    int status = 4;  // what the README gives for output that cannot be written
};

TEST(ProgramExit, EndsWithOneLineAndANonZeroStatus) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tw-exit-" + std::to_string(::getpid()));
    const std::string dataDir = " --data-dir '" + data.string() + "'";
    const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const ExitCase cases[] = {
        // No display and no driver asked for by name: not a window drawn into nothing. The
        // sound and desktop libraries tried on the way (ALSA without a sound card, Wayland
        // without a runtime folder) print nothing of their own.
        {"no display",
         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u "
         "XDG_RUNTIME_DIR",
         "--frames 3" + dataDir,
         "tenthwave: no display: SDL found only its offscreen video driver (--headless runs "
         "without a display)"},
        {"screenshot on a full disk", headless,
         "--headless --frames 3 --screenshot /dev/full" + dataDir,
         "tenthwave: screenshot: cannot write /dev/full: Error writing to datastream"},
        {"log on a full disk", headless, "--headless --frames 3 --log /dev/full" + dataDir,
         "tenthwave: cannot write the log file /dev/full"},
        // Once status 2, as for a data error; the README says 4 for any output that cannot be
        // written.
        {"log in a folder that does not exist", headless,
         "--headless --frames 3 --log " + (data / "no-such-folder" / "run.log").string() + dataDir,
         "tenthwave: cannot write the log file " + (data / "no-such-folder" / "run.log").string()},
    };
    for (const ExitCase& c : cases) {
        const ProgramResult run = RunProgram(c.env, c.args);
        ASSERT_TRUE(run.exited) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.errorLines, std::vector<std::string>{c.line}) << c.what;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace app
