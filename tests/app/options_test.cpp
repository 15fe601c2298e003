// The command line: good values are taken, bad ones refused with one line.
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

TEST(Options, ReadsEveryValueOption) {
    std::string error;
    auto o = ParseOptions(
        {"--scene", "Level01", "--headless", "--frames", "120", "--seconds", "2.5", "--seed", "7",
         "--log", "x.log", "--log-frames", "--debug-keys", "--verbose", "--autoplay"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Level01");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->logFile, "x.log");
    EXPECT_TRUE(o->logFrames && o->debugKeys && o->verbose && o->autoplay);
    EXPECT_FALSE(ParseOptions({}, error)->verbose);
    EXPECT_FALSE(ParseOptions({}, error)->autoplay);
    EXPECT_NE(HelpText().find("--verbose"), std::string::npos);
    EXPECT_NE(HelpText().find("--autoplay"), std::string::npos);
}

TEST(Options, ReadsTheReplayAndSoakOptions) {
    std::string error;
    auto o = ParseOptions(
        {"--record", "run.json", "--fight-report", "fights.json", "--levels", "Level01,Level02",
         "--report-every", "60", "--seed", "0", "--wall-seconds", "300"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->record, "run.json");
    EXPECT_EQ(o->fightReport, "fights.json");
    EXPECT_EQ(o->levels, (std::vector<std::string>{"Level01", "Level02"}));
    EXPECT_EQ(o->reportEvery, 60.0);
    EXPECT_EQ(o->wallSeconds, 300.0);
    // A seed given on the command line wins over a script's, even the default's value.
    EXPECT_TRUE(o->seedGiven);
    EXPECT_FALSE(ParseOptions({"--seed"}, error));
    EXPECT_FALSE(ParseOptions({}, error)->seedGiven);
}

TEST(Options, RefusesBadValuesWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--seconds", "-2"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "1e300"},
        {"--seed", "x"},
        {"--scene"},
        {"--nonsense"},
        {"--record"},
        {"--fight-report"},
        {"--levels", ""},
        {"--levels", "Level01,"},
        {"--levels", ",A"},
        {"--levels", "A,,B"},
        {"--report-every", "0"},
        {"--report-every", "nan"},
        {"--report-every", "-5"},
        {"--report-every", "1e300"},
        {"--wall-seconds", "-1"},
        {"--wall-seconds", "nan"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace app::testing
