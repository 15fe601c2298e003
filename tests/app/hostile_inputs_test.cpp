// Hostile settings, scripts and records given to the real program: each ends in one short
// line or, for settings, in the file moved aside, never in a signal or a run of days.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Deep(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

std::string Wide(int count) {
    std::string text = "[1";
    for (int i = 1; i < count; ++i) text += ",1";
    return text + "]";
}

struct InputCase {
    std::string name;
    std::string file;     // "settings.json" (in the data folder) or a script given to --script
    std::string text;     // what the file holds
    std::string line;     // the one error line after "tenthwave: <file>: "; "" for none
    std::string options;  // beyond --headless and the data folder
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<InputCase> Cases() {
    const std::string tooDeep = "not valid JSON (nested more than 512 deep)";
    return {
        // Once a segmentation fault at every start, before the file could be moved aside.
        {"SettingsWithAKeyNested200000Deep", "settings.json",
         R"({"Language": 1, "unknown": )" + Deep(200000) + "}", "", "--autoplay --seconds 5"},
        // Once a segmentation fault while the error line printed the value.
        {"ScriptNested100000Deep", "script.json", Deep(100000), tooDeep, "--frames 5"},
        {"ScriptKeyNested20000Deep", "script.json", R"([{"frame": 1, "key": )" + Deep(20000) + "}]",
         tooDeep, "--frames 5"},
        // Once a line of 40 KB.
        {"ScriptKeyTwentyThousandWide", "script.json",
         R"([{"frame": 1, "key": )" + Wide(20000) + "}]",
         "event 0: unknown key " + Wide(40).substr(0, 80) + "...", "--frames 5"},
        {"RecordWithFrameTimesNestedDeep", "record.json",
         R"({"seed": 1, "events": [], "frameTimes": )" + Deep(200000) + "}", tooDeep, ""},
        // Once replayed for days: a thousand years of frames of 0.25 s.
        {"RecordOfAThousandYears", "record.json",
         R"({"seed": 1, "events": [], "frameTimes": [[126144000000, 0.25]]})",
         "'frameTimes' add up to more than a year of frames (a recorded run is shorter)", ""},
        {"RecordOfEightBillionFrames", "record.json",
         R"({"seed": 1, "events": [], "frameTimes": [[1000000000, 0.25], [1000000000, 0.25],
            [1000000000, 0.25], [1000000000, 0.25], [1000000000, 0.25], [1000000000, 0.25],
            [1000000000, 0.25], [1000000000, 0.25]]})",
         "'frameTimes' add up to more than a year of frames (a recorded run is shorter)", ""},
        // Once read whole (a 1 GiB script took 2.1 GB of memory before it failed).
        {"ScriptOverTheCap", "script.json", "[" + std::string(16u << 20, ' ') + "]",
         "larger than 16 MiB; not read", "--frames 5"},
    };
}

class HostileInputs : public ::testing::TestWithParam<InputCase> {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tw-inputs-" + GetParam().name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(HostileInputs, EndInOneShortLineOrAFileMovedAside) {
    const InputCase& c = GetParam();
    const bool settings = c.file == "settings.json";
    const fs::path file = settings ? root_ / "data" / c.file : root_ / c.file;
    std::ofstream(file, std::ios::binary) << c.text;

    std::string args = "--headless --data-dir '" + (root_ / "data").string() + "' " + c.options;
    if (!settings) args += " --script '" + file.string() + "'";
    // `timeout`: a run that went on for days ends with status 124 instead.
    const ProgramResult run =
        RunProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60", args);
    ASSERT_TRUE(run.exited) << "ended by a signal";

    if (settings) {
        // The game starts with no settings, and moves the file aside before its first save
        // (the language the bot chooses).
        EXPECT_EQ(run.status, 0) << testing::PrintToString(run.errorLines);
        EXPECT_TRUE(run.errorLines.empty()) << testing::PrintToString(run.errorLines);
        std::ifstream kept(root_ / "data" / "settings.json.bak", std::ios::binary);
        const std::string keptText((std::istreambuf_iterator<char>(kept)),
                                   std::istreambuf_iterator<char>());
        EXPECT_TRUE(keptText == c.text) << "the damaged settings were not kept aside";
        return;
    }
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errorLines.size(), 1u) << testing::PrintToString(run.errorLines).substr(0, 500);
    EXPECT_EQ(run.errorLines[0], "tenthwave: " + file.string() + ": " + c.line)
        << run.errorLines[0].substr(0, 500);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileInputs, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace app
