// Every panel of the menu, opened through its button, and the level's wave banner show the
// chosen language only. The catches: the shop hides its upgrade area (a bought weapon's row)
// before the language manager has started, and some words are written by code rather than
// taken from the scene's tagged twins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/widget_system.hpp"
#include "progression/score_menu.hpp"
#include "progression/shop_panel1.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace game::testing {
namespace {

using testing::Descendant;

// The objects of the other language that are in view anywhere in the scene.
std::vector<std::string> OtherLanguageInView(engine::Scene& scene, bool english) {
    std::vector<std::string> seen;
    for (engine::SceneObject* o : scene.FindAllByTag(english ? "Georgian" : "English")) {
        seen.push_back(o->Name());
    }
    return seen;
}

engine::TextLabel* LabelOf(engine::Scene& scene, const char* panel, const std::string& name) {
    engine::SceneObject* root = scene.FindByName(panel);
    engine::SceneObject* at = root ? Descendant(root, name) : nullptr;
    return at ? at->GetComponent<engine::TextLabel>() : nullptr;
}

struct Language {
    int code;
    bool english;
};
constexpr Language kLanguages[] = {{1, true}, {2, false}};

engine::FontFace FaceOf(bool english) {
    return english ? engine::FontFace::English : engine::FontFace::Georgian;
}

TEST(MenuLanguages, EveryMenuPanelShowsOnlyTheChosenLanguage) {
    struct Panel {
        const char* button;
        const char* panel;
    };
    const Panel panels[] = {{"PlayButton", "LevelSelectPanel"},
                            {"ShopButton", "ShopPanel"},
                            {"CreditsButton", "CreditsPanel"},
                            {"LanguageButton", "LanguagePanel"},
                            {"SettingsButton", "SettingsPanel"}};
    for (const Language& lang : kLanguages) {
        GameFixture fx;
        fx.runtime.SetDebugKeys(false);
        fx.runtime.Settings().SetInt("LanguageSelected", 1);
        fx.runtime.Settings().SetInt("Language", lang.code);
        engine::Scene& scene = fx.runtime.LoadScene("Menu");
        fx.Step(2);
        EXPECT_EQ(OtherLanguageInView(scene, lang.english), std::vector<std::string>{})
            << "menu, english " << lang.english;
        for (const Panel& p : panels) {
            SCOPED_TRACE(std::string(p.panel) + (lang.english ? " in English" : " in Georgian"));
            scene.System<engine::WidgetSystem>().TapWidget(p.button);
            fx.Step(3);
            ASSERT_TRUE(scene.FindByName(p.panel) != nullptr);
            EXPECT_EQ(OtherLanguageInView(scene, lang.english), std::vector<std::string>{});
            const std::string panel = p.panel;
            if (panel == "ShopPanel") {
                // A bought row (the Pistol of a fresh game) shows the upgrade button, its text
                // in the chosen language.
                auto* light = scene.FindComponent<ShopPanel1>();
                ASSERT_TRUE(light != nullptr && !light->weapons.empty());
                light->weapons[0].isUnlocked = true;
                fx.Step(2);
                engine::SceneObject* upgrade =
                    Descendant(scene.FindByName(p.panel), "UpgradeButton");
                EXPECT_TRUE(upgrade->ActiveInHierarchy());
                engine::SceneObject* caption = upgrade->FindChild(lang.english ? "Text" : "TextGe");
                EXPECT_TRUE(caption != nullptr && caption->ActiveInHierarchy());
                EXPECT_EQ(OtherLanguageInView(scene, lang.english), std::vector<std::string>{});
                // Its question, hidden until asked, speaks the same language.
                scene.FindComponent<ScoreMenu>()->coins = 10000;
                scene.System<engine::WidgetSystem>().TapWidget("UpgradeButton");
                fx.Step(2);
                EXPECT_TRUE(scene.FindByName("UpgradeConfirm") != nullptr);
                EXPECT_EQ(OtherLanguageInView(scene, lang.english), std::vector<std::string>{});
                engine::TextLabel* level = LabelOf(scene, p.panel, "LevelText");
                ASSERT_NE(level, nullptr);
                EXPECT_EQ(level->font, FaceOf(lang.english));
                EXPECT_EQ(level->text.rfind(lang.english ? "LEVEL :" : "done :", 0), 0u)
                    << level->text;
            }
            if (panel == "LevelSelectPanel") {
                engine::TextLabel* open = LabelOf(scene, p.panel, "PriceText");
                ASSERT_NE(open, nullptr);
                EXPECT_EQ(open->text, lang.english ? "Open" : "Riaa");
                EXPECT_EQ(open->font, FaceOf(lang.english));
            }
            if (panel == "CreditsPanel" && !lang.english) {
                engine::TextLabel* names = LabelOf(scene, p.panel, "Line6GeNames");
                ASSERT_NE(names, nullptr);
                EXPECT_TRUE(names->Object().ActiveInHierarchy());
                EXPECT_EQ(names->font, engine::FontFace::English) << "names are not words";
            }
            fx.PressKey(engine::Key::Escape);
            fx.Step(2);
        }
    }
}

}  // namespace
}  // namespace game::testing
