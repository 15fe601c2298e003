// Every text of the scenes that belongs to a language is drawn in that language's face: a
// label tagged "Georgian" is written in Latin letters and only the Georgian face shows it as
// Georgian script; one tagged "English" must not go through it. Read from the loaded scenes,
// so texts that templates place and their overrides write count as the player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/text_label.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

std::string PathOf(const engine::SceneObject& o) {
    return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// Every object at or below `o`, active or not, parents first.
template <class Visit>
void Walk(engine::SceneObject* o, Visit& visit) {
    visit(o);
    for (engine::SceneObject* child : o->Children()) Walk(child, visit);
}

TEST(LanguageTexts, EachLanguagesLabelsUseItsFace) {
    int georgian = 0;
    for (const char* name : {"Menu", "Level01", "Level02", "Level03", "Level04", "EnemyRange"}) {
        SCOPED_TRACE(name);
        GameFixture fx;
        engine::Scene& scene = fx.runtime.LoadScene(name);
        auto visit = [&](engine::SceneObject* o) {
            const std::string& tag = o->Tag();
            auto* label = o->GetComponent<engine::TextLabel>();
            if (!label || (tag != "English" && tag != "Georgian")) return;
            const bool wantGeorgian = tag == "Georgian";
            georgian += wantGeorgian;
            EXPECT_EQ(label->font == engine::FontFace::Georgian, wantGeorgian)
                << PathOf(*o) << " (" << tag << "): '" << label->text << "'";
        };
        for (engine::SceneObject* root : scene.Roots()) Walk(root, visit);
    }
    EXPECT_GT(georgian, 20) << "the menu and the shared panels have Georgian texts";
}

// Every text of the in-level canvas that has a letter in it belongs to a language, and each
// English one has its Georgian twin beside it ("<name>Ge"), so no level text stays English
// for a player who chose Georgian.
TEST(LanguageTexts, EveryTextOfTheLevelCanvasHasBothLanguages) {
    GameFixture fx;
    engine::Scene& scene = fx.runtime.LoadScene("Level01");
    engine::SceneObject* canvas = nullptr;
    for (engine::SceneObject* root : scene.Roots()) {
        if (root->Name() == "Canvas") canvas = root;
    }
    ASSERT_NE(canvas, nullptr);
    int texts = 0;
    auto visit = [&](engine::SceneObject* o) {
        if (auto* label = o->GetComponent<engine::TextLabel>()) {
            ++texts;
            const bool hasLetter = std::any_of(label->text.begin(), label->text.end(),
                                               [](unsigned char ch) { return std::isalpha(ch); });
            // The inventory's level line is the code's to write ("LEVEL : n"), not the data's;
            // the settings' language buttons name each language in its own words, in both.
            const std::string parent = o->Parent() ? o->Parent()->Name() : "";
            const bool languageName = parent == "LanguageEnglish" || parent == "LanguageGeorgian";
            if (hasLetter && o->Name() != "LevelText" && !languageName) {
                EXPECT_TRUE(o->Tag() == "English" || o->Tag() == "Georgian")
                    << PathOf(*o) << ": '" << label->text << "'";
            }
        }
        if (o->Tag() != "English" || !o->Parent()) return;
        const std::string twin = o->Name() + "Ge";
        engine::SceneObject* found = o->Parent()->FindChild(twin);
        EXPECT_TRUE(found != nullptr && found->Tag() == "Georgian")
            << PathOf(*o) << " has no " << twin;
    };
    Walk(canvas, visit);
    EXPECT_GT(texts, 50) << "the canvas with its panels and their buttons";
}

}  // namespace
}  // namespace game::testing
