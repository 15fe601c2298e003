// build/tenthwave-save, run as a program.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_codec.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

// The path of the built tool is a macro that the build has to define.
std::string Tool() {
    return TW_SAVE_TOOL;
}
std::string FixturePath(const std::string& name) {
    return std::string(TW_FIXTURES_DIR) + "/fixtures/" + name;
}

TEST(SaveTool, ChecksEachKindOfSave) {
    // Inside this namespace, testing means progression::save::testing, which is found before
    // gtest's global one.
    auto menu = testing::Run(Tool() + " check " + FixturePath("mono_menu.dat"));
    EXPECT_EQ(menu.status, 0);
    EXPECT_NE(menu.output.find("valid menu save: 5 light rows, 2 heavy rows"), std::string::npos)
        << menu.output;
    auto gameplay = testing::Run(Tool() + " check " + FixturePath("mono_gameplay.dat"));
    EXPECT_EQ(gameplay.status, 0);
    EXPECT_NE(gameplay.output.find("valid gameplay save: 42.5 khinkali and 1234 coins"),
              std::string::npos)
        << gameplay.output;
}

TEST(SaveTool, DumpPrintsTheGraphAsJson) {
    auto dump = testing::Run(Tool() + " dump " + FixturePath("mono_gameplay.dat"));
    // ASSERT, because parsing the output of a failed run would throw instead of giving a clear
    // failure.
    ASSERT_EQ(dump.status, 0);
    auto j = nlohmann::json::parse(dump.output);
    EXPECT_EQ(j["root"]["class"], "DataToSaveGameplay");
    EXPECT_EQ(j["root"]["members"]["playerScoreData"]["members"]["coin"], 1234.0);
}

TEST(SaveTool, RewriteWritesOurLayoutAtomically) {
    testing::TempDir dir;
    auto out = dir / "DataMenu.dat";
    auto run =
        testing::Run(Tool() + " rewrite " + FixturePath("mono_menu.dat") + " " + out.string());
    ASSERT_EQ(run.status, 0) << run.output;
    auto ours = DecodeMenu(*engine::ReadWholeFile(out));
    auto theirs = DecodeMenu(testing::Fixture("mono_menu.dat"));
    ASSERT_TRUE(ours.Ok()) << ours.error;
    // The output must be the encoding of the record that was read, byte for byte. Comparing with
    // the input file itself would not do, since the same record may be laid out differently there.
    EXPECT_EQ(*engine::ReadWholeFile(out), EncodeMenu(*theirs.value));
    // No temporary file may stay behind beside the target.
    EXPECT_FALSE(std::filesystem::exists(dir / "DataMenu.dat.tmp"));
}

// A file a command cannot read: exit status 1 and one line on stderr naming the file.
TEST(SaveTool, UnreadableFileGivesOneLineAndFailure) {
    testing::TempDir dir;
    auto garbage = dir / "garbage.dat";
    auto truncated = dir / "truncated.dat";
    {
        // Two kinds of damage: bytes that are wrong from the start, and a real save cut in half,
        // which begins correctly and ends too early.
        std::vector<std::uint8_t> bytes(100, 0x42);
        engine::WriteFileAtomically(garbage, bytes);
        auto menu = testing::Fixture("mono_menu.dat");
        menu.resize(menu.size() / 2);
        engine::WriteFileAtomically(truncated, menu);
    }
    // To the damaged files come one that does not exist and one that is plain source text.
    std::vector<std::string> files = {garbage.string(), truncated.string(),
                                      (dir / "missing.dat").string(),
                                      FixturePath("../peer/Peer.cs")};
    for (const std::string& file : files) {
        for (const std::string& command :
             {"dump " + file, "check " + file, "rewrite " + file + " " + (dir / "out").string()}) {
            // The order of the redirections matters: stderr is first sent to the pipe, and only
            // then is stdout thrown away. The other way round both would be lost. The captured
            // output is therefore stderr alone.
            auto run = testing::Run(Tool() + " " + command + " 2>&1 >/dev/null");
            EXPECT_EQ(run.status, 1) << command;
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(run.output.rfind("tenthwave-save: " + file + ": ", 0), 0u) << run.output;
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        }
    }
    // None of the failed rewrites may have created its output file.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    // A valid stream whose root is not a record: readable by dump, refused by check.
    auto stream = dir / "string.dat";
    // The header names object 1 as the root by default, and the string is given that id, so the
    // root of the stream is a string.
    engine::WriteFileAtomically(stream, testing::StreamBuilder()
                                            .Header()
                                            .Record(RecordType::BinaryObjectString)
                                            .I32(1)
                                            .Str("hello")
                                            .End()
                                            .Take());
    EXPECT_EQ(testing::Run(Tool() + " dump " + stream.string()).status, 0);
    auto check = testing::Run(Tool() + " check " + stream.string() + " 2>&1");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("not a menu or gameplay save: the root is a string"),
              std::string::npos)
        << check.output;
    // Bad usage is told apart from a bad file.
    EXPECT_EQ(testing::Run(Tool() + " check a b 2>&1").status, 2);
}

}  // namespace
}  // namespace progression::save::testing
