/*
 * Turns the argument list into an Options value in one pass from left to right, and builds the
 * text that --help prints. Plain strings and switches go straight into the result, while numbers
 * and sizes pass through small helpers that check the text and its range first. The first problem
 * ends the pass with a message and no options, so a caller never sees a half-filled set. An option
 * given twice keeps its last value.
 */
#include "app/options.hpp"

#include <charconv>

#include "app/level_cycle.hpp"

namespace app {
namespace {

// Succeeds only when the number fills the whole text: for "60s" the conversion stops at the s, so
// ptr is not end and the result is false. Empty text, a leading space or plus sign, and a value
// too large for T fail too. After a failure `out` may still have changed ("60s" leaves 60 in it),
// so callers parse into a local or drop the result.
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
    // Parsing into a local leaves the optional as it was when the text is refused. "-5" is a valid
    // number and falls to the sign test; 0 passes.
    T n = 0;
    if (!ParseNumber(text, n) || n < 0) return false;
    out = n;
    return true;
}

// A year of frames: longer runs cannot be counted in frames of 1/60 s without overflow.
constexpr double kLongestRunSeconds = 365.0 * 24 * 3600;

// Sets `out` to the number of seconds in `text` when it lies from `least` to a year ("inf",
// "nan" and huge values parse as numbers too; a run that long means nothing). Apart from the
// loop for the same reason as SetNonNegative.
bool SetSeconds(const std::string& text, std::optional<double>& out, double least) {
    double seconds = 0;
    // The comparisons are negated on purpose: every comparison with NaN is false, so "nan" is
    // refused here, while the plain form `seconds < least` would let it through. "inf" fails the
    // upper bound.
    if (!ParseNumber(text, seconds) || !(seconds >= least) || !(seconds <= kLongestRunSeconds)) {
        return false;
    }
    out = seconds;
    return true;
}

// The sizes --size takes: from a small phone's to an 8K screen's.
constexpr int kLeastWidth = 160, kMostWidth = 7680;
// The --size message in ParseOptions and the help text spell these bounds out in digits, so a
// change here has to be made there too.
constexpr int kLeastHeight = 120, kMostHeight = 4320;

// Reads "WxH" into `o` when both lie within the bounds above.
bool SetSize(const std::string& text, Options& o) {
    // Splits at the first lower-case x: "1280x720" gives "1280" and "720". A second x stays in the
    // height's text and makes it fail as a number, and a missing side is empty text, which fails
    // as well. `o` is written only after both sides pass, so it never holds half a size.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) {
        return false;
    }
    if (width < kLeastWidth || width > kMostWidth || height < kLeastHeight ||
        height > kMostHeight) {
        return false;
    }
    o.width = width;
    o.height = height;
    return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--frames -5" reaches the number
        // check and gets that option's own message. It moves the loop's `i` onto the value, and
        // the loop's ++i then steps past it; without that the value would be read as an option.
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
            // Parsing goes on after this, so a bad option later in the line still wins over the
            // help.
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
            if (!SetSeconds(v, o.seconds, 0)) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // The target is unsigned, for which from_chars takes no minus sign, so "-1" is refused
            // and does not wrap round.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            // The default seed is also 1, so the value alone cannot tell "--seed 1" from no seed;
            // RunSeed needs the difference to choose between this and the script's.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (arg == "--fight-report") {
            if (!value(o.fightReport)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--dump-ui") {
            if (!value(o.dumpUi)) return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!SetSize(v, o)) {
                error = "--size takes WIDTHxHEIGHT, 160x120 to 7680x4320, not '" + v + "'";
                return std::nullopt;
            }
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
            // An empty value is refused too, so an empty `ads` afterwards means the option was
            // absent, and MakeRuntime then picks the mode.
            if (o.ads != "desktop" && o.ads != "fail" && o.ads != "none") {
                error = "--ads takes desktop, fail or none, not '" + o.ads + "'";
                return std::nullopt;
            }
        } else if (arg == "--levels") {
            if (!value(v)) return std::nullopt;
            o.levels = SplitLevelList(v);
            // An empty name anywhere, as in "Level01,,Level02", empties the whole list. Whether
            // the scenes exist is checked later, in AttachHooks.
            if (o.levels.empty()) {
                error = "--levels takes scene names separated by commas, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--report-every") {
            if (!value(v)) return std::nullopt;
            // At least one frame of 1/60 s.
            if (!SetSeconds(v, o.reportEvery, 1.0 / 60)) {
                error = "--report-every takes a number of seconds (1/60 or more), not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--wall-seconds") {
            if (!value(v)) return std::nullopt;
            if (!SetSeconds(v, o.wallSeconds, 0)) {
                error = "--wall-seconds takes a number of seconds, not '" + v + "'";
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
    // Limits given together are all kept; HeadlessFrameLimit takes the smaller, so --frames 100
    // with --seconds 1 runs 60 frames.
    return o;
}

std::string HelpText() {
    // A raw literal, printed exactly as laid out here. The defaults it names are typed by hand and
    // must follow the initializers in Options.
    return R"(Usage: tenthwave [options]

  --scene NAME       start in this scene (default: Menu, the first of the build index)
  --headless         no window and no audio device; frames are 1/60 s each
  --frames N         stop after N frames
  --seconds S        stop after S seconds of frames since the start, whatever the time scale
  --seed N           seed of the random source (default 1, or the --script file's seed)
  --data-dir DIR     keep settings and saves in DIR (default $XDG_DATA_HOME/tenthwave,
                     else ~/.local/share/tenthwave)
  --script FILE      replay timed input events from a JSON file; a file that names a seed
                     (as --record writes it) runs with that seed unless --seed is given
  --record FILE      write the run's input (touches and clicks as the buttons and
                     joysticks they reach and the pointer, keys, the game controller,
                     scripted input), its seed and its
                     frames' lengths to FILE at the end, as a --script file that replays
                     the run headless (for as many frames as it had, unless told)
  --fight-report FILE  write every boss fight of the run (its length, the hero's damage
                     by source, the hits on the boss from the front and from behind) to
                     FILE at the end, as JSON
  --screenshot FILE  write the last frame as PNG (also headless)
  --size WxH         the window's size at start, and the picture's size headless
                     (default 1280x720; 160x120 to 7680x4320)
  --dump-ui FILE     write the interface of the last frame as JSON at the end (every
                     widget drawn, in draw order: path, kind, rect and font size in
                     pixels, text, language, whether a touch can press it)
  --log FILE         write the log lines to FILE (the terminal shows warnings and errors)
  --log-frames       prefix each line in the log file with its frame and time
  --verbose          show the log lines on the terminal too
  --debug-keys       turn on the keyboard test keys
  --ads MODE         advertisements: desktop (a timed stand-in, the default with a window),
                     fail (every load fails), none (the default headless)
  --levels A,B,...   play these scenes in turn in one run, starting in the first: once the
                     game leaves one (for the menu, say) the next is loaded, after the last
                     the first again
  --report-every S   headless: every S seconds of frames print a line with the time, the
                     scene, frames, objects, resident memory and frame-time P50/P99 of the
                     interval, and log "Scene NAME" at each scene start
  --wall-seconds S   headless: stop after S seconds of the wall clock (a soak's length);
                     --report-every then counts wall seconds
  --stats            print frame-time and object figures and the state hash at exit
  --autoplay         the game plays itself through the on-screen controls (headless, the
                     desktop video stand-in is used unless --ads says otherwise)
  --help             this text
)";
}

std::string WhereText(const std::filesystem::path& dataDir,
                      const std::filesystem::path& assetsDir) {
    // HelpText ends with a line break, so the leading one here makes a blank line between the two.
    return "\nSettings and saves: " + dataDir.string() +
           "\nGame data:          " + assetsDir.string() + " (TENTHWAVE_ASSETS sets another)\n";
}

}  // namespace app
