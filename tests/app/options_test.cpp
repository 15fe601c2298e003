// The command line: good values are taken, bad ones refused with one line.
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace app::testing {
namespace {

// One command line carries all these options, with switches such as --headless placed right before
// options that take a value. A switch that swallowed the next word would leave "120" without its
// "--frames", so this order also checks that each switch takes nothing.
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
    // 2.5 has an exact binary form, so comparing for equality is sound; a value such as 0.1 would
    // depend on how it was rounded.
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
    // An option whose value is missing is refused, even when nothing follows it.
    EXPECT_FALSE(ParseOptions({"--seed"}, error));
    EXPECT_FALSE(ParseOptions({}, error)->seedGiven);
}

TEST(Options, ReadsTheScreenOptionsWithinTheirBounds) {
    std::string error;
    auto o = ParseOptions({"--size", "915x412", "--dump-ui", "ui.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 915);
    EXPECT_EQ(o->height, 412);
    EXPECT_EQ(o->dumpUi, "ui.json");
    // The smallest and largest accepted sizes. The refusal test below steps one pixel past each
    // side (159x120, 160x119, 7681x4320, 7680x4321), so a changed bound has to be changed in both
    // tests.
    for (const auto& [size, width, height] :
         {std::tuple{"160x120", 160, 120}, std::tuple{"7680x4320", 7680, 4320}}) {
        o = ParseOptions({"--size", size}, error);
        ASSERT_TRUE(o) << size << ": " << error;
        EXPECT_EQ(o->width, width);
        EXPECT_EQ(o->height, height);
    }
    o = ParseOptions({}, error);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
}

TEST(Options, RefusesBadValuesWithOneLine) {
    // Each row is a whole argument list. A row with a lone option lacks its value, apart from
    // --nonsense, which is unknown. 1e300 is finite and still refused, so a check for inf and nan
    // alone would not pass.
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
        {"--size", "159x120"},
        {"--size", "160x119"},
        {"--size", "7681x4320"},
        {"--size", "7680x4321"},
        {"--size", "0x0"},
        {"--size", "915X412"},
        {"--size", "915x"},
        {"--size", "x412"},
        {"--size", "+915x412"},
        {"--size", "915x412 "},
        {"--size"},
        {"--dump-ui"},
    };
    for (const auto& args : bad) {
        // Fresh for every row, so that a message left by an earlier row cannot satisfy the check
        // for a non-empty one.
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        // Not even a trailing line break is allowed in the message.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace app::testing
