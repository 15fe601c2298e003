#include "app/options.hpp"

#include <charconv>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Sets `out` to the number in `text` when it is one and not negative. Apart from the option
// loop: clang-tidy's optional check does not finish on that loop when it sets optionals itself.
template <class T>
bool SetNonNegative(const std::string& text, std::optional<T>& out) {
    T n = 0;
    if (!ParseNumber(text, n) || n < 0) return false;
    out = n;
    return true;
}

// A year of frames: longer runs cannot be counted in frames of 1/60 s without overflow.
constexpr double kLongestRunSeconds = 365.0 * 24 * 3600;

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!SetNonNegative(v, o.frames)) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            // "inf", "nan" and huge values parse as numbers too; a run that long means nothing.
            if (!SetNonNegative(v, o.seconds) || !(*o.seconds <= kLongestRunSeconds)) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (arg == "--log-frames") {
            o.logFrames = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--debug-keys") {
            o.debugKeys = true;
        } else if (arg == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "desktop" && o.ads != "fail" && o.ads != "none") {
                error = "--ads takes desktop, fail or none, not '" + o.ads + "'";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string HelpText() {
    return R"(Usage: tenthwave [options]

  --scene NAME       start in this scene (default: Menu, the first of the build index)
  --headless         no window and no audio device; frames are 1/60 s each
  --frames N         stop after N frames
  --seconds S        stop after S seconds of frames since the start, whatever the time scale
  --seed N           seed of the random source (default 1)
  --data-dir DIR     keep settings and saves in DIR (default $XDG_DATA_HOME/tenthwave,
                     else ~/.local/share/tenthwave)
  --script FILE      replay timed input events from a JSON file
  --screenshot FILE  write the last frame as PNG (also headless)
  --log FILE         write the log lines to FILE (the terminal shows warnings and errors)
  --log-frames       prefix each line in the log file with its frame and time
  --verbose          show the log lines on the terminal too
  --debug-keys       turn on the keyboard test keys
  --ads MODE         advertisements: desktop (a timed stand-in, the default with a window),
                     fail (every load fails), none (the default headless)
  --stats            print frame-time and object figures at exit
  --autoplay         the game plays itself through the on-screen controls (headless, the
                     desktop video stand-in is used unless --ads says otherwise)
  --help             this text
)";
}

}  // namespace app
