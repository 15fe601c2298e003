// What a player reads about the fight: each level's card names its own setting, the
// tutorial tells of the house, the khinkali and their loss on a knock-out, and every one of
// these panels (in the levels and on the enemy range) shows the chosen language only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_label.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace game {
namespace {

using testing::Descendant;
using testing::GameFixture;
using testing::Tagged;

// Whether any active text label under root reads exactly this.
bool Shows(engine::SceneObject* root, const std::string& text) {
    if (root->ActiveInHierarchy()) {
        auto* label = root->GetComponent<engine::TextLabel>();
        if (label && label->text == text) return true;
    }
    for (engine::SceneObject* child : root->Children()) {
        if (Shows(child, text)) return true;
    }
    return false;
}

struct PanelCase {
    const char* scene;
    const char* panel;
    std::vector<const char*> english;
    std::vector<const char*> georgian;
};

const std::vector<const char*> kTutorialEnglish = {
    "Walk into the house to keep khinkali: they open levels.",
    "Between waves, the house opens your inventory.",
    "Khinkali you carry are lost if you are knocked out."};
const std::vector<const char*> kTutorialGeorgian = {
    "Sedi saxlSi da Seinaxe xinkali: is axal doneebs xsnis.",
    "talRebs Soris saxli inventars gixsnis.", "nokautisas Tan wamoRebuli xinkali ikargeba."};

TEST(FightTexts, PanelsShowTheirOwnLinesInTheChosenLanguageOnly) {
    const PanelCase cases[] = {
        {"Menu",
         "LevelSelectPanel",
         {"Green hills", "An old town", "Mountains at dusk", "A city at night"},
         {"mwvane gorakebi", "Zveli qalaqi", "mTebi dabindebisas", "Rameuli qalaqi"}},
        {"Level01", "TutorialPanel", kTutorialEnglish, kTutorialGeorgian},
        {"Level04", "TutorialPanel", kTutorialEnglish, kTutorialGeorgian},
        {"EnemyRange", "TutorialPanel", kTutorialEnglish, kTutorialGeorgian},
    };
    for (const PanelCase& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.scene) + (english ? " in English" : " in Georgian"));
            GameFixture game;
            game.runtime.Settings().SetInt("Language", english ? 1 : 2);
            engine::Scene& scene = game.runtime.LoadScene(c.scene);
            game.Step(2);
            engine::SceneObject* panel = nullptr;
            for (engine::SceneObject* top : scene.Roots()) {
                if (!panel) panel = Descendant(top, c.panel);
            }
            ASSERT_NE(panel, nullptr);
            panel->SetActive(true);
            for (const char* text : c.english) EXPECT_EQ(Shows(panel, text), english) << text;
            for (const char* text : c.georgian) EXPECT_EQ(Shows(panel, text), !english) << text;
            EXPECT_FALSE(Shows(panel, "Level 1's map for now"));

            // Every text of the other language is hidden, in the panel and in the whole view.
            std::vector<engine::SceneObject*> other;
            for (engine::SceneObject* top : scene.Roots()) {
                Tagged(top, english ? "Georgian" : "English", other);
            }
            ASSERT_FALSE(other.empty());
            for (engine::SceneObject* o : other) EXPECT_FALSE(o->ActiveInHierarchy()) << o->Name();
        }
    }
}

}  // namespace
}  // namespace game
