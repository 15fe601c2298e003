// The menu as a first-time player meets it: the language question and no music, English
// chosen with the keyboard, the scene again with music and the English texts; Georgian
// shows the Georgian texts; every panel of the menu opens from its button and closes with
// Escape; where the program cannot end (a page) Exit is not offered and the keys skip it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/component_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget_system.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

int Songs(const GameFixture& fx) {
    int n = 0;
    for (const engine::AudioCall& c : fx.audio.Calls())
        n += c.kind == engine::AudioCall::Kind::Voice;
    return n;
}

bool Shown(engine::Scene& scene, const char* name) {
    engine::SceneObject* o = scene.FindByName(name);
    return o != nullptr && o->ActiveInHierarchy();
}

// A button's caption in one language: "Text" (English) or "TextGe".
bool CaptionShown(engine::Scene& scene, const char* button, const char* caption) {
    engine::SceneObject* b = scene.FindByName(button);
    engine::SceneObject* o = b ? b->FindChild(caption) : nullptr;
    return o != nullptr && o->ActiveInHierarchy();
}

TEST(MenuScene, TheFirstStartAsksForALanguageAndTheMusicStartsOnceItIsChosen) {
    GameFixture fx;
    fx.runtime.SetDebugKeys(false);
    fx.runtime.LoadScene("Menu");
    fx.Step(3);
    engine::Scene* scene = fx.runtime.ActiveScene();
    EXPECT_TRUE(Shown(*scene, "LanguageSelectPanel"));
    EXPECT_FALSE(Shown(*scene, "ShopPanel")) << "closed at the start";
    EXPECT_EQ(Songs(fx), 0);
    // Enter presses the focused button: English, the first one.
    fx.PressKey(engine::Key::Enter);
    fx.Step(3);
    scene = fx.runtime.ActiveScene();
    EXPECT_EQ(fx.runtime.Settings().GetInt("Language"), 1);
    EXPECT_FALSE(Shown(*scene, "LanguageSelectPanel"));
    EXPECT_EQ(Songs(fx), 1);
    EXPECT_TRUE(Shown(*scene, "Title"));
    EXPECT_FALSE(Shown(*scene, "TitleGe"));
}

TEST(MenuScene, GeorgianShowsTheGeorgianTexts) {
    GameFixture fx;
    fx.runtime.Settings().SetInt("LanguageSelected", 1);
    fx.runtime.Settings().SetInt("Language", 2);
    engine::Scene& scene = fx.runtime.LoadScene("Menu");
    fx.Step(2);
    EXPECT_FALSE(Shown(scene, "LanguageSelectPanel"));
    EXPECT_TRUE(Shown(scene, "TitleGe"));
    EXPECT_FALSE(Shown(scene, "Title"));
    EXPECT_TRUE(CaptionShown(scene, "PlayButton", "TextGe"));
    EXPECT_FALSE(CaptionShown(scene, "PlayButton", "Text"));
}

TEST(MenuScene, EveryPanelOpensFromItsButtonAndEscapeClosesIt) {
    GameFixture fx;
    fx.runtime.SetDebugKeys(false);
    fx.runtime.Settings().SetInt("LanguageSelected", 1);
    fx.runtime.Settings().SetInt("Language", 1);
    engine::Scene& scene = fx.runtime.LoadScene("Menu");
    fx.Step(2);
    engine::WidgetSystem& widgets = scene.System<engine::WidgetSystem>();
    struct Case {
        const char* button;
        const char* panel;
    };
    const Case cases[] = {{"PlayButton", "LevelSelectPanel"},
                          {"ShopButton", "ShopPanel"},
                          {"CreditsButton", "CreditsPanel"},
                          {"LanguageButton", "LanguagePanel"}};
    for (const Case& c : cases) {
        widgets.TapWidget(c.button);
        fx.Step(2);
        EXPECT_TRUE(Shown(scene, c.panel)) << c.button;
        fx.PressKey(engine::Key::Escape);
        fx.Step(2);
        EXPECT_FALSE(Shown(scene, c.panel)) << c.panel;
    }
    EXPECT_EQ(fx.runtime.ActiveScene(), &scene) << "nothing reloaded or left";
}

// A page has no process to end: Exit would leave its last frame frozen, so the menu hides it,
// and the arrow keys go from Language straight to the links below.
TEST(MenuScene, ExitIsOfferedOnlyWhereTheProgramCanEnd) {
    struct Case {
        bool canQuit;
        const char* belowLanguage;
    };
    for (const Case c : {Case{true, "ExitButton"}, Case{false, "ChannelEn"}}) {
        GameFixture fx;
        fx.runtime.SetCanQuit(c.canQuit);
        fx.runtime.Settings().SetInt("LanguageSelected", 1);
        fx.runtime.Settings().SetInt("Language", 1);
        engine::Scene& scene = fx.runtime.LoadScene("Menu");
        fx.Step(2);
        EXPECT_EQ(Shown(scene, "ExitButton"), c.canQuit);
        auto focused = [&] {
            const engine::Button* b = scene.System<engine::WidgetSystem>().Focus().Focused();
            return std::string(b ? b->Object().Name() : "none");
        };
        std::vector<std::string> path;
        fx.PressKey(engine::Key::Down);  // the first key shows the focus where it is
        fx.Step(2);
        for (int i = 0; i < 5; ++i) {
            if (i > 0) {
                fx.PressKey(engine::Key::Down);
                fx.Step(2);
            }
            path.push_back(focused());
        }
        EXPECT_EQ(path, (std::vector<std::string>{"PlayButton", "ShopButton", "CreditsButton",
                                                  "LanguageButton", c.belowLanguage}))
            << "can quit: " << c.canQuit;
        fx.PressKey(engine::Key::Up);
        fx.Step(2);
        EXPECT_EQ(focused(), "LanguageButton");
        // The operation itself ends nothing where nothing can end.
        ASSERT_TRUE(engine::InvokeOperation(fx.runtime.Registry(), *scene.FindByName("MenuButtons"),
                                            "AppExit", {}));
        EXPECT_EQ(fx.runtime.QuitRequested(), c.canQuit);
    }
}

}  // namespace
}  // namespace game::testing
