// What the runner sums up of a headless run (the level benchmark reads its rate from it):
// the frames run, and the game time simulated, in which a stop of time counts nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "app/runner.hpp"

namespace app::testing {
namespace {

struct SummaryCase {
    const char* what;
    bool tutorialSeen;  // false: the first start, whose tutorial stops time 2 s in
    std::optional<long long> frames;
    std::optional<double> seconds;
    long long framesRun;
    double gameSeconds;
};

const SummaryCase kCases[] = {
    {"frames", true, 150, std::nullopt, 150, 2.5},
    {"seconds", true, std::nullopt, 3.0, 180, 3.0},
    {"tutorial stops time", false, 300, std::nullopt, 300, 2.0},
};

class RunSummaryTest : public ::testing::TestWithParam<SummaryCase> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tw-run-summary-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_P(RunSummaryTest, CountsFramesAndScaledGameTime) {
    const SummaryCase& c = GetParam();
    if (c.tutorialSeen) std::ofstream(dir / "settings.json") << R"({"tutCount": 0})";
    Options options;
    options.headless = true;
    options.scene = "Level01";
    options.dataDir = dir.string();
    options.frames = c.frames;
    options.seconds = c.seconds;
    RunSummary summary;
    ASSERT_EQ(app::Run(options, &summary), 0);
    EXPECT_EQ(summary.frames, c.framesRun);
    EXPECT_NEAR(summary.gameSeconds, c.gameSeconds, 1.5 / 60);
    EXPECT_GT(summary.loopSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Headless, RunSummaryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name) {
                                 if (ch == ' ') ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace app::testing
