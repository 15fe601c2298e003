// Save, settings, record and fight-report paths that are no regular file (a FIFO, a directory, a
// link to a FIFO elsewhere or to /dev/null), through the real program: it never hangs or crashes on
// them, and each is left as it was (moved aside at most), however long the run saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

enum class Node { Fifo, Directory, LinkToFifo, LinkToDevNull };

struct PathCase {
    std::string file;  // in the data folder, or "record" / "fightReport" for those options
    Node node;
};

std::string Name(const PathCase& c) {
    const char* nodes[] = {"Fifo", "Directory", "LinkToFifo", "LinkToDevNull"};
    std::string name = c.file.substr(0, c.file.find('.')) + nodes[static_cast<int>(c.node)];
    return name;
}

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << Name(c);
}

std::vector<PathCase> Cases() {
    std::vector<PathCase> cases;
    for (const char* file :
         {"DataMenu.dat", "DataGameplay.dat", "settings.json", "record", "fightReport"}) {
        for (Node node : {Node::Fifo, Node::Directory, Node::LinkToFifo, Node::LinkToDevNull}) {
            // Run as root, a fault would replace the machine's /dev/null: the link to a FIFO
            // elsewhere shows the same without that risk.
            if (node == Node::LinkToDevNull && ::geteuid() == 0) continue;
            cases.push_back({file, node});
        }
    }
    return cases;
}

// What a path is, as lstat sees it, and which file it is.
struct Identity {
    fs::file_type type;
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return Identity{fs::symlink_status(path).type(), st.st_dev, st.st_ino};
}

class HostilePaths : public ::testing::TestWithParam<PathCase> {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tw-hostile-" + Name(GetParam()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "elsewhere");
        // S saves both files in the menu (with --debug-keys); the rest of the run lets the
        // save's outcome reach the log.
        std::ofstream(root_ / "save.json") << R"([{"frame": 5, "key": "S"}])";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(HostilePaths, AreLeftAsTheyWereWithALineNamingThem) {
    const PathCase& c = GetParam();
    const bool record = c.file == "record";
    const bool output = record || c.file == "fightReport";  // written at the end of the run
    const fs::path path = output ? root_ / (c.file + ".json") : root_ / "data" / c.file;
    const fs::path fifo = root_ / "elsewhere" / "pipe";
    switch (c.node) {
        case Node::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Node::Directory:
            fs::create_directory(path);
            break;
        case Node::LinkToFifo:
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
            fs::create_symlink(fifo, path);
            break;
        case Node::LinkToDevNull:
            fs::create_symlink("/dev/null", path);
            break;
    }
    const std::optional<Identity> before = IdentityOf(path);
    const std::optional<Identity> fifoBefore = IdentityOf(fifo);
    const std::optional<Identity> devNullBefore = IdentityOf("/dev/null");

    // `timeout`: a read or write that blocked on a FIFO would end with status 124.
    const std::string log = (root_ / "run.log").string();
    std::string args = "--headless --debug-keys --frames 300 --script '" +
                       (root_ / "save.json").string() + "' --data-dir '" +
                       (root_ / "data").string() + "' --log '" + log + "'";
    if (output) args += (record ? " --record '" : " --fight-report '") + path.string() + "'";
    const ProgramResult run =
        RunProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60", args);
    ASSERT_TRUE(run.exited) << "ended by a signal";

    if (output) {
        // Refused before the run starts, as any such path that cannot be written.
        EXPECT_EQ(run.status, 2);
        ASSERT_FALSE(run.errorLines.empty());
        const std::string kind = c.node == Node::Directory ? "a directory" : "a FIFO";
        EXPECT_EQ(run.errorLines.back(), std::string("tenthwave: cannot write the ") +
                                             (record ? "record file " : "fight report ") +
                                             path.string() + ": " + path.string() + " is " +
                                             (c.node == Node::LinkToDevNull ? "a device" : kind) +
                                             ", not a regular file; not written");
    } else {
        EXPECT_EQ(run.status, 0) << testing::PrintToString(run.errorLines);
        // The terminal or the log names the file that could not be used.
        std::ifstream in(log);
        std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& line : run.errorLines) said += line + "\n";
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
    }

    // The very node is still there, of its kind: at its path, or moved aside beside it.
    bool found = false;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        found =
            found || (entry.path().filename().string().rfind(path.filename().string(), 0) == 0 &&
                      IdentityOf(entry.path()) == before);
    }
    EXPECT_TRUE(found) << path << " is gone or no longer what it was";
    EXPECT_EQ(IdentityOf(fifo), fifoBefore);
    EXPECT_EQ(IdentityOf("/dev/null"), devNullBefore);
}

INSTANTIATE_TEST_SUITE_P(Nodes, HostilePaths, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace app
