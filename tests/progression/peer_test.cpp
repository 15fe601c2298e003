// Our reader and writer against an independent implementation of the format: the Mono
// runtime's binary formatter (peer/Peer.cs), compiled and run here. mcs and mono come from
// scripts/bootstrap; without them this test fails rather than skipping.

#include <gtest/gtest.h>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_codec.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

// Exchanges save files with a C# program run under Mono, in both directions. SetUp compiles that
// program into a temporary directory for each test, and Peer runs it with the command write or
// read and the paths of a menu and a gameplay file. In either direction the program's output is
// compared with Describe, so the two sides must word the same data identically, down to the digits
// of a float.
class MonoPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string source = std::string(TW_FIXTURES_DIR) + "/peer/Peer.cs";
        auto compile = testing::Run(
            "mcs -nologo -out:" + (dir / "TenthWave.exe").string() + " " + source, true);
        ASSERT_EQ(compile.status, 0)
            << "cannot compile the C# peer with mcs (run scripts/bootstrap): " << compile.output;
    }

    testing::CommandResult Peer(const std::string& command, const std::string& menu,
                                const std::string& gameplay) {
        return testing::Run("mono " + (dir / "TenthWave.exe").string() + " " + command + " " +
                            menu + " " + gameplay);
    }

    testing::TempDir dir;
};

TEST_F(MonoPeer, OurReaderReadsItsFiles) {
    auto menuPath = dir / "menu.dat";
    auto gameplayPath = dir / "gameplay.dat";
    auto wrote = Peer("write", menuPath.string(), gameplayPath.string());
    // Checked before the files are read, because the decoding below dereferences the result of
    // ReadWholeFile directly.
    ASSERT_EQ(wrote.status, 0) << "mono failed (run scripts/bootstrap): " << wrote.output;

    auto menu = DecodeMenu(*engine::ReadWholeFile(menuPath));
    auto gameplay = DecodeGameplay(*engine::ReadWholeFile(gameplayPath));
    ASSERT_TRUE(menu.Ok()) << menu.error;
    ASSERT_TRUE(gameplay.Ok()) << gameplay.error;
    // The peer prints what it put into the files, so the test needs no expected values of its own.
    EXPECT_EQ(testing::Describe(*menu.value, *gameplay.value), wrote.output);
}

TEST_F(MonoPeer, ItReadsOurFiles) {
    // The sizes probe list capacity, which in .NET starts at 4 and doubles: 5 entries need 8, 2
    // need 4, 8 fill their array exactly and 9 need 16. 0.1f has no exact binary form, so it also
    // tests how floats are printed.
    std::vector<std::pair<DataToSaveMenu, DataToSaveGameplay>> saves = {
        {testing::SampleMenu(5, 2), {{42.5f, 1234}}},  // capacities 8 and 4, shared holder
        {testing::SampleMenu(8, 0), {{0, 0}}},         // a full list and an empty one
        {testing::SampleMenu(0, 9), {{-1, 0.1f}}},
    };
    for (std::size_t i = 0; i < saves.size(); ++i) {
        // The index keeps the files of each save apart within the shared directory.
        auto menuPath = dir / ("ours_menu" + std::to_string(i) + ".dat");
        auto gameplayPath = dir / ("ours_gameplay" + std::to_string(i) + ".dat");
        ASSERT_TRUE(engine::WriteFileAtomically(menuPath, EncodeMenu(saves[i].first)));
        ASSERT_TRUE(engine::WriteFileAtomically(gameplayPath, EncodeGameplay(saves[i].second)));
        auto read = Peer("read", menuPath.string(), gameplayPath.string());
        ASSERT_EQ(read.status, 0) << "mono could not read our files";
        EXPECT_EQ(read.output, testing::Describe(saves[i].first, saves[i].second)) << "save " << i;
    }
}

}  // namespace
}  // namespace progression::save::testing
