#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of build/tenthwave.
struct Options {
    std::string scene;      ///< --scene NAME; empty: the first scene of the build index
    bool headless = false;  ///< --headless: no window, no audio device, 60 frames a second
    std::optional<long long> frames;  ///< --frames N: stop after N frames
    std::optional<double> seconds;    ///< --seconds S: stop after S unscaled seconds of frames
    std::uint64_t seed = 1;           ///< --seed N
    bool seedGiven = false;           ///< whether --seed was given (it wins over a script's)
    std::string dataDir;              ///< --data-dir DIR
    std::string script;               ///< --script FILE: timed input events
    std::string record;               ///< --record FILE: the run's input and seed, as a script
    std::string fightReport;          ///< --fight-report FILE: every boss fight, as JSON
    std::string screenshot;           ///< --screenshot FILE: PNG of the last frame
    std::string dumpUi;               ///< --dump-ui FILE: the last frame's interface as JSON
    /// --size WxH: the window's size at start (window coordinates), the headless canvas's
    /// (pixels).
    int width = 1280;
    int height = 720;
    std::string logFile;     ///< --log FILE
    bool logFrames = false;  ///< --log-frames
    bool verbose = false;    ///< --verbose: log lines on the terminal too
    bool debugKeys = false;  ///< --debug-keys: the keyboard test keys
    /// --ads desktop|fail|none: the desktop stand-in, the stand-in whose loads all fail, or no
    /// advertising service; empty: the stand-in with a window, none headless.
    std::string ads;
    /// --levels A,B,...: play these scenes in turn, the next once the game leaves one.
    std::vector<std::string> levels;
    /// --report-every S: a line of time, memory, frame and object figures every S seconds
    /// of frames (headless).
    std::optional<double> reportEvery;
    /// --wall-seconds S (headless): stop after S seconds of the wall clock, however many frames
    /// that is; --report-every then counts wall seconds too. For soaks, whose length is real time.
    std::optional<double> wallSeconds;
    bool stats = false;     ///< --stats: frame and object figures at exit
    bool autoplay = false;  ///< --autoplay: the bot plays, by the same presses as a finger
    bool help = false;      ///< --help
};

/// Parses argv; on a bad command line returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string HelpText();

/// The end of --help: where this run would keep settings and saves and read the game's data.
std::string WhereText(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir);

}  // namespace app
