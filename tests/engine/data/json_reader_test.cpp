// The one JSON reader: deep nesting is refused while parsing, files are bounded and must be
// regular, and error lines quote in short.
#include "engine/data/json_reader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/load_error.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// `depth` arrays inside each other around `inner`.
std::string Arrays(int depth, const std::string& inner = "") {
    return Repeat("[", depth) + inner + Repeat("]", depth);
}

// The message ParseJson throws for `text`, or "" when it parses.
std::string ParseError(const std::string& text) {
    try {
        ParseJson(text, "deep.json");
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReader, NestingIsBoundedWhileParsing) {
    const std::string refused = "deep.json: not valid JSON (nested more than 512 deep)";
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // "" when the text parses
    };
    const Case cases[] = {
        {"arrays at the bound", Arrays(kMaxJsonDepth), ""},
        {"objects at the bound",
         Repeat(R"({"a":)", kMaxJsonDepth - 1) + "{}" + Repeat("}", kMaxJsonDepth - 1), ""},
        {"arrays one past it", Arrays(kMaxJsonDepth + 1), refused},
        {"objects one past it",
         Repeat(R"({"a":)", kMaxJsonDepth) + "{}" + Repeat("}", kMaxJsonDepth), refused},
        // What once crashed the game: a settings key holding arrays 200,000 deep.
        {"arrays 200,000 deep in an object", R"({"x": )" + Arrays(200000) + "}", refused},
        {"objects and arrays in turn", Repeat(R"([{"k": )", 100000) + "1" + Repeat("}]", 100000),
         refused},
        // Refused before the parser reaches the end: an unclosed file is refused the same way.
        {"deep and never closed", Repeat("[", 200000), refused},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.what;
}

TEST(JsonReader, ErrorLinesQuoteInShort) {
    // The parser's own message quotes the token it stopped at: here a 100,000-character one.
    const std::string longToken = ParseError("[\"" + std::string(100000, 'x'));
    EXPECT_EQ(longToken.rfind("deep.json: not valid JSON (", 0), 0u) << longToken;
    EXPECT_LT(longToken.size(), 300u) << longToken;
    EXPECT_NE(longToken.find("xxx..."), std::string::npos) << longToken;
    const std::string longNumber = ParseError("[1" + std::string(100000, '0') + "e999]");
    EXPECT_NE(longNumber.find("number overflow"), std::string::npos) << longNumber;
    EXPECT_LT(longNumber.size(), 300u) << longNumber;

    const nlohmann::json wide = nlohmann::json(std::vector<int>(20000, 7));
    EXPECT_EQ(QuoteJson(wide), "[" + Repeat("7,", 39) + "7...");
    EXPECT_EQ(QuoteJson(nlohmann::json("short")), "\"short\"");
    // Georgian letters take three bytes each: the cut falls between two of them.
    std::string georgian;
    for (int i = 0; i < 40; ++i) georgian += "\xE1\x83\x90";  // U+10D0
    const std::string cut = ShortQuote(georgian);
    EXPECT_EQ(cut, georgian.substr(0, 78) + "...");
}

class JsonFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tw-json-reader-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Files the reader must not open (a FIFO would block it for good) or read whole.
TEST_F(JsonFileTest, OnlyRegularFilesWithinTheCapAreRead) {
    const fs::path fifo = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path big = dir / "big.json";
    {
        std::ofstream out(big, std::ios::binary);
        out << "[" << std::string(kMaxJsonFileBytes, ' ') << "]";
    }
    const fs::path good = dir / "good.json";
    std::ofstream(good) << R"({"a": [1, 2]})";
    struct Case {
        fs::path file;
        std::size_t cap;
        std::string error;
    };
    const Case cases[] = {
        {fifo, kMaxJsonFileBytes, fifo.string() + ": cannot be opened"},
        {dir, kMaxJsonFileBytes, dir.string() + ": cannot be opened"},
        {dir / "missing.json", kMaxJsonFileBytes,
         (dir / "missing.json").string() + ": cannot be opened"},
        {big, kMaxJsonFileBytes, big.string() + ": larger than 16 MiB; not read"},
        {good, 12, good.string() + ": larger than 12 bytes; not read"},
    };
    for (const Case& c : cases) {
        try {
            ReadJsonFile(c.file, c.cap);
            ADD_FAILURE() << "read " << c.file;
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    EXPECT_EQ(ReadJsonFile(good), nlohmann::json::parse(R"({"a": [1, 2]})"));
}

}  // namespace
}  // namespace engine::testing
