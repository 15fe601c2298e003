// Every text the game's data shows, in both faces, has a glyph in the font for each of its
// letters; so has every letter the Georgian transliteration can produce.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/sdl/text_system.hpp"
#include "engine/ui/georgian.hpp"

namespace engine::testing {
namespace {

// The "text" of every TextLabel in a scene or template file, wherever it is nested.
void CollectLabelTexts(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_array()) {
        for (const auto& child : node) CollectLabelTexts(child, out);
        return;
    }
    if (!node.is_object()) return;
    // The key is checked before the lookup, because operator[] on a const object must not be given
    // a missing key.
    if (node.value("type", "") == "TextLabel" && node.contains("text") &&
        node["text"].is_string()) {
        out.insert(node["text"].get<std::string>());
    }
    // Goes on below a matching label too, so labels nested inside labels are found.
    for (const auto& [key, child] : node.items()) CollectLabelTexts(child, out);
}

// The set keeps a text used in several files once. A missing folder is skipped silently, so the
// caller has to check that something was found.
std::set<std::string> GameTexts() {
    std::set<std::string> texts;
    for (const char* folder : {"scenes", "templates"}) {
        std::filesystem::path dir = std::filesystem::path(TW_ASSETS_DIR) / folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions off, a broken file yields a discarded value. That fails the check
            // below with the file's path, and since it is neither array nor object the walk then
            // returns at once.
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(doc.is_discarded()) << entry.path();
            CollectLabelTexts(doc, texts);
        }
    }
    return texts;
}

// An empty string means nothing is missing, so the tests compare with "" and a failure prints the
// code points.
std::string Describe(const std::vector<char32_t>& missing) {
    std::string out;
    for (char32_t cp : missing) {
        char buffer[16];
        // Pads to four digits, as in " U+6F22". Even eight digits need only 12 bytes with the
        // terminator.
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(cp));
        out += buffer;
    }
    return out;
}

struct GlyphCoverage : ::testing::Test {
    void SetUp() override {
        std::string error;
        text = TextSystem::Open(&error);
        // A fatal failure in SetUp keeps the test body from running with a null text system.
        ASSERT_NE(text, nullptr) << error;
    }
    std::unique_ptr<TextSystem> text;
};

TEST_F(GlyphCoverage, EveryLabelTextOfTheGameHasItsGlyphsInBothFaces) {
    const std::set<std::string> texts = GameTexts();
    // Without this, finding no labels would let the loop below pass with nothing checked.
    EXPECT_FALSE(texts.empty()) << "no TextLabel texts found under " << TW_ASSETS_DIR;
    for (const std::string& t : texts) {
        for (FontFace face : {FontFace::English, FontFace::Georgian}) {
            EXPECT_EQ(Describe(text->MissingGlyphs(t, face)), "")
                << "'" << t << "' as " << (face == FontFace::English ? "English" : "Georgian");
        }
    }
}

TEST_F(GlyphCoverage, EveryLetterTheTransliterationMakesHasAGlyph) {
    std::string everything;
    // The printable ASCII range, from space to '~'.
    for (int c = 0x20; c < 0x7F; ++c) everything += static_cast<char>(c);
    const std::string shown = TransliterateGeorgian(everything);
    // Makes sure Georgian letters really came out; otherwise the next check would cover plain
    // ASCII only.
    EXPECT_NE(shown.find("\xe1\x83\x90"), std::string::npos) << "an (a) is among them";
    // The text already converted is looked up in the English face, the raw ASCII in the Georgian
    // one.
    EXPECT_EQ(Describe(text->MissingGlyphs(shown, FontFace::English)), "");
    EXPECT_EQ(Describe(text->MissingGlyphs(everything, FontFace::Georgian)), "");
}

TEST_F(GlyphCoverage, AMissingGlyphIsReportedOnce) {
    // A Chinese character (no DejaVu Sans glyph), twice, between letters the font has.
    const std::vector<char32_t> missing = text->MissingGlyphs(
        "a\xe6\xbc\xa2"
        "b\xe6\xbc\xa2\n",
        FontFace::English);
    // The repeated character gives a single entry, and the newline at the end is not reported.
    EXPECT_EQ(missing, (std::vector<char32_t>{0x6F22}));
}

}  // namespace
}  // namespace engine::testing
