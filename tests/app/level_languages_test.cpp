// The level's panels speak the chosen language: each level starts with every panel hidden, and a
// panel opened later shows its texts of that language only. The texts sit on panels that
// start hidden, so this holds only if they are switched before those panels are closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace game {
namespace {

using testing::Descendant;
using testing::GameFixture;
using testing::Tagged;

TEST(LevelLanguages, EachPanelOpenedInALevelShowsOnlyTheChosenLanguagesTexts) {
    const char* panels[] = {"PauseMenu",        "DiePanel",      "AdPanel",
                            "TutorialPanel",    "ReminderPanel", "LevelCompletePanel",
                            "InventoryButton",  "CooldownPanel", "BossPanel",
                            "KhinkaliReminder", "AdsLimitPanel", "NoAdPanel",
                            "SettingsPanel"};
    struct Case {
        std::optional<int> stored;
        bool english;
    };
    const Case cases[] = {{std::nullopt, true}, {1, true}, {2, false}};
    for (const char* level : {"Level01", "Level02", "Level03", "Level04"}) {
        for (const Case& c : cases) {
            GameFixture fx;
            if (c.stored) fx.runtime.Settings().SetInt("Language", *c.stored);
            engine::Scene& scene = fx.runtime.LoadScene(level);
            fx.Step(2);
            engine::SceneObject* canvas = scene.FindByName("Canvas");
            ASSERT_NE(canvas, nullptr);
            for (const char* name : panels) {
                SCOPED_TRACE(std::string(level) + " " + name +
                             (c.english ? " in English" : " in Georgian"));
                engine::SceneObject* panel = Descendant(canvas, name);
                ASSERT_NE(panel, nullptr);
                EXPECT_FALSE(panel->ActiveInHierarchy()) << "hidden at the start";
                std::vector<engine::SceneObject*> english;
                std::vector<engine::SceneObject*> georgian;
                Tagged(panel, "English", english);
                Tagged(panel, "Georgian", georgian);
                EXPECT_FALSE(english.empty());
                EXPECT_EQ(english.size(), georgian.size());
                panel->SetActive(true);
                // A part of the panel shown only at times (the level-end's Next level button)
                // holds its texts out of view with it.
                auto inView = [](engine::SceneObject* o) {
                    return o->Parent()->ActiveInHierarchy();
                };
                for (engine::SceneObject* o : english) {
                    if (inView(o)) {
                        EXPECT_EQ(o->ActiveInHierarchy(), c.english) << o->Name();
                    }
                }
                for (engine::SceneObject* o : georgian) {
                    if (inView(o)) {
                        EXPECT_EQ(o->ActiveInHierarchy(), !c.english) << o->Name();
                    }
                }
                panel->SetActive(false);
            }
        }
    }
}

}  // namespace
}  // namespace game
