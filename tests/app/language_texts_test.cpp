// Every text of the scenes and templates that belongs to a language is drawn in that
// language's face: a label tagged "Georgian" is written in Latin letters and only the
// Georgian face shows it as Georgian script; one tagged "English" must not go through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

struct Found {
    std::string where;
    std::string tag;
    std::string font;
    std::string text;
};

void Collect(const nlohmann::json& node, const std::string& file, std::vector<Found>& out) {
    if (node.is_array()) {
        for (const auto& child : node) Collect(child, file, out);
        return;
    }
    if (!node.is_object()) return;
    const std::string tag = node.value("tag", "");
    if ((tag == "English" || tag == "Georgian") && node.contains("components")) {
        for (const auto& c : node["components"]) {
            if (c.value("type", "") != "TextLabel") continue;
            out.push_back({file + ": " + node.value("name", "?"), tag, c.value("font", "english"),
                           c.value("text", "")});
        }
    }
    for (const auto& [key, child] : node.items()) Collect(child, file, out);
}

TEST(LanguageTexts, EachLanguagesLabelsUseItsFace) {
    std::vector<Found> labels;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(TW_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            Collect(nlohmann::json::parse(in), entry.path().filename().string(), labels);
        }
    }
    int georgian = 0;
    for (const Found& f : labels) {
        const bool wantGeorgian = f.tag == "Georgian";
        georgian += wantGeorgian;
        EXPECT_EQ(f.font == "georgian", wantGeorgian)
            << f.where << " (" << f.tag << ", font " << f.font << "): '" << f.text << "'";
    }
    EXPECT_GT(georgian, 20) << "the menu and the shared panels have Georgian texts";
}

}  // namespace
}  // namespace game::testing
