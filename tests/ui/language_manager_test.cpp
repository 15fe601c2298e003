// The language of the interface: the stored choice picks which tagged texts show, the menu
// asks on the first run, and a choice is stored and reloads the scene.
#include "ui/language_manager.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/data/component_registry.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

// A scene with one text per language, a panel to close, a Georgian text on a hidden panel
// and the first-run selection panel (hidden in the data, as in the menu).
struct LanguageScene {
    LanguageScene(GameFixture& game, const std::string& sceneName) {
        engine::Scene& scene = game.NewScene(sceneName);
        auto tagged = [&](const char* name, const char* tag, engine::SceneObject* parent) {
            engine::SceneObject* o = scene.CreateObject(name, parent);
            o->SetTag(tag);
            return o;
        };
        english = tagged("Play", "English", nullptr);
        georgian = tagged("Tamashi", "Georgian", nullptr);
        toClose = tagged("Credits", "PannelsToClose", nullptr);
        hiddenPanel = scene.CreateObject("Shop");
        hiddenGeorgian = tagged("Yidva", "Georgian", hiddenPanel);
        hiddenGeorgian->SetActive(false);
        hiddenPanel->SetActive(false);
        selectPanel = scene.CreateObject("LanguageSelectPanel");
        selectPanel->SetActive(false);
        host = scene.CreateObject("Language");
        manager = host->AddComponent<LanguageManager>();
        manager->languageSelectPanel = selectPanel;
        game.Step();
    }
    engine::SceneObject* english;
    engine::SceneObject* georgian;
    engine::SceneObject* toClose;
    engine::SceneObject* hiddenPanel;
    engine::SceneObject* hiddenGeorgian;
    engine::SceneObject* selectPanel;
    engine::SceneObject* host;
    LanguageManager* manager;
};

TEST(LanguageManager, TheStoredLanguageShowsItsTextsAndEveryStartClosesThePanels) {
    struct Case {
        std::optional<int> stored;
        bool english;
    };
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-5, false}};
    for (const Case& c : cases) {
        for (const char* sceneName : {"Menu", "Level01"}) {
            GameFixture game;
            if (c.stored) game.runtime.Settings().SetInt("Language", *c.stored);
            LanguageScene s(game, sceneName);
            std::string what = std::string(sceneName) +
                               " Language=" + (c.stored ? std::to_string(*c.stored) : "missing");
            EXPECT_EQ(s.english->ActiveSelf(), c.english) << what;
            EXPECT_EQ(s.georgian->ActiveSelf(), !c.english) << what;
            EXPECT_EQ(s.manager->language, c.stored.value_or(1)) << what;
            EXPECT_FALSE(s.toClose->ActiveSelf()) << what;
            // Objects that were not active at the start are never switched.
            EXPECT_FALSE(s.hiddenGeorgian->ActiveSelf()) << what;
        }
    }
}

TEST(LanguageManager, OnlyTheMenuAsksOnAFreshInstallation) {
    struct Case {
        const char* scene;
        std::optional<int> selected;
        bool panelShown;
    };
    const Case cases[] = {{"Menu", std::nullopt, true},
                          {"Menu", 1, false},
                          {"Level01", std::nullopt, false},
                          {"Level02", std::nullopt, false}};
    for (const Case& c : cases) {
        GameFixture game;
        if (c.selected) game.runtime.Settings().SetInt("LanguageSelected", *c.selected);
        LanguageScene s(game, c.scene);
        EXPECT_EQ(s.selectPanel->ActiveSelf(), c.panelShown) << c.scene;
        // A level on a fresh installation shows English.
        if (!c.selected) {
            EXPECT_TRUE(s.english->ActiveSelf()) << c.scene;
        }
    }
}

TEST(LanguageManager, ChoosingStoresTheLanguageAndReloadsTheScene) {
    GameFixture game;
    LanguageScene s(game, "Menu");
    ASSERT_TRUE(s.selectPanel->ActiveSelf());
    ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *s.host, "SelectLanguage", 2));
    EXPECT_EQ(game.runtime.Settings().GetInt("LanguageSelected"), 1);
    EXPECT_EQ(game.runtime.Settings().GetInt("Language"), 2);
    EXPECT_EQ(s.manager->language, 2);
    EXPECT_FALSE(s.selectPanel->ActiveSelf());
    // The reload itself is seen with the real menu scene (menu_scene_test.cpp).
}

TEST(LanguageManager, ChangeLanguageAppliesTheStoredChoiceAgain) {
    GameFixture game;
    LanguageScene s(game, "Level01");
    ASSERT_TRUE(s.english->ActiveSelf());
    s.toClose->SetActive(true);
    game.runtime.Settings().SetInt("Language", 0);
    ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *s.host, "ChangeLanguage"));
    EXPECT_FALSE(s.english->ActiveSelf());
    EXPECT_TRUE(s.georgian->ActiveSelf());
    EXPECT_FALSE(s.toClose->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
