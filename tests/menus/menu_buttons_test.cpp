// The menu's buttons: its panels, the shop's open and close, quitting, and the web links,
// whose addresses come from the settings file and go to the platform's opener.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/component_registry.hpp"
#include "engine/data/load_error.hpp"
#include "engine/platform/headless/logging_web_pages.hpp"
#include "menus/menu_buttons_manager.hpp"
#include "progression/save_load.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/service_settings.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

class MenuButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.runtime.Provide<engine::WebPages>(&pages);
        engine::Scene& scene = game.NewScene("Menu");
        auto panel = [&](const char* name) {
            engine::SceneObject* p = scene.CreateObject(name);
            p->SetActive(false);
            return p;
        };
        levels = panel("LevelSelectPanel");
        shop = panel("ShopPanel");
        credits = panel("CreditsPanel");
        language = panel("LanguagePanel");
        // Must exist before the buttons are activated: nothing here assigns the manager's
        // saveload, which it finds for itself.
        saves = scene.CreateObject("Saves")->AddComponent<SaveLoad>();
        host = scene.CreateObject("MenuButtons");
        // Held inactive while the panels are assigned, so that activation sees them set.
        host->SetActive(false);
        buttons = host->AddComponent<MenuButtonsManager>();
        buttons->levelSelection = levels;
        buttons->shopPanel = shop;
        buttons->credits = credits;
        buttons->languagePanel = language;
        host->SetActive(true);
    }
    // Calls an operation through the registry by its name, so an unregistered or misspelt name
    // fails here. The assertion leaves only this helper, and the test that called it goes on.
    void Press(const char* operation, engine::OperationArg arg = {}) {
        ASSERT_TRUE(engine::InvokeOperation(game.runtime.Registry(), *host, operation, arg))
            << operation;
    }

    GameFixture game;
    engine::LoggingWebPages pages;
    engine::SceneObject* levels = nullptr;
    engine::SceneObject* shop = nullptr;
    engine::SceneObject* credits = nullptr;
    engine::SceneObject* language = nullptr;
    engine::SceneObject* host = nullptr;
    MenuButtonsManager* buttons = nullptr;
    SaveLoad* saves = nullptr;
};

TEST_F(MenuButtonsTest, ButtonsShowTheirPanelsAndCloseButtonsHideThem) {
    struct Case {
        const char* operation;
        engine::SceneObject* panel;
    };
    const Case cases[] = {{"PlayButton", levels},
                          {"ShopButton", shop},
                          {"Credits", credits},
                          {"ChangeLanguage", language}};
    for (const Case& c : cases) {
        Press(c.operation);
        EXPECT_TRUE(c.panel->ActiveSelf()) << c.operation;
        // One close operation serves all the panels. The panel to hide arrives as the argument, as
        // it would from a button's data.
        Press("CloseAnything", engine::Ref<engine::SceneObject>(c.panel));
        EXPECT_FALSE(c.panel->ActiveSelf()) << c.operation;
    }
    Press("CloseAnything");  // a close button with nothing set does nothing
}

// Opening loads the saved progress each time, also into a shop already shown; closing saves
// once, and a shop already hidden saves nothing.
TEST_F(MenuButtonsTest, TheShopLoadsOnEveryOpeningAndSavesOnClosingOnce) {
    EXPECT_EQ(buttons->saveload.Get(), saves);
    // Created after the set-up, so it counts only what the presses below cause.
    engine::LogCapture log;
    Press("ShopButton");
    // The shop is already shown, yet this press must load again, which makes two loads for two
    // presses.
    Press("ShopButton");
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(log.Count("Loading"), 2);
    EXPECT_EQ(log.Count("Saving"), 0);
    Press("ShopButtonClose");
    EXPECT_FALSE(shop->ActiveSelf());
    // The shop is already hidden, so this press must add no second save to the count.
    Press("ShopButtonClose");
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_EQ(log.Count("Saving"), 1);
    // The step gives a write that finishes later in the frame the chance to be logged before the
    // check.
    game.Step();
    EXPECT_EQ(log.Count("Saved"), 0);  // no data directory here: nothing reached a disk
}

TEST_F(MenuButtonsTest, ExitAsksTheProgramToQuit) {
    // Checked first, so that the press is known to be what raises the request. Quitting is only a
    // request here, and the test's process runs on.
    EXPECT_FALSE(game.runtime.QuitRequested());
    Press("AppExit");
    EXPECT_TRUE(game.runtime.QuitRequested());
}

TEST_F(MenuButtonsTest, TheLinksOpenTheAddressesOfTheSettingsFile) {
    const ServiceSettings settings = ServiceSettings::FromAssets(TW_ASSETS_DIR);
    Press("OpenQuellaronGe");
    Press("OpenQuellaronEn");
    Press("OpenStickers");
    // Compares the whole list, so the order of the presses and the absence of further openings
    // count too.
    EXPECT_EQ(pages.Opened(), (std::vector<std::string>{settings.quellaronGe, settings.quellaronEn,
                                                        settings.stickers}));
    // The comparison above holds whatever the settings file contains, since both sides are read
    // from it. This line checks the content itself: the address must carry this query.
    EXPECT_NE(settings.quellaronGe.find("view_as=subscriber"), std::string::npos);
}

TEST(WebAddresses, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.org/page?x=1", true},
                          {"http://example.org", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://", false},
                          {"https:///path", false},
                          {"https://example.org/a b", false},
                          {"https://example.org/\n--flag", false},
                          {"HTTPS://example.org", false},
                          {"", false}};
    engine::LoggingWebPages pages;
    engine::log::SetWarningEcho(false);  // the refusals are expected
    for (const Case& c : cases) {
        EXPECT_EQ(pages.Open(c.url), c.opened) << c.url;
    }
    // Just the first two cases are recorded; a refused address leaves no entry.
    EXPECT_EQ(pages.Opened().size(), 2u);
    // The echo setting outlives this test, so it is turned on again for the tests that follow. The
    // expectations above do not end the test when they fail, so this line is still reached.
    engine::log::SetWarningEcho(true);
}

TEST(ServiceSettingsFile, EveryValueIsRequired) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw_services_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "services.json";
    struct Case {
        const char* json;
        const char* error;  // what the message ends with
    };
    // The cases also fix the order of the checks, as loading stops at the first fault. The third
    // has no links at all, yet the message names the empty rewardedAdID, so the ads come first.
    // The fourth has a number for quellaronEn and no stickers, and the message names quellaronEn.
    const Case cases[] = {
        {"[]", ": not a JSON object"},
        {"{\"links\": {}}", ": 'ads' must be an object"},
        {R"({"ads": {"appID": "a", "bannerViewAdId": "b", "fullScreenAdID": "c",
             "rewardedAdID": ""}})",
         ": 'ads.rewardedAdID' must be a non-empty string"},
        {R"({"ads": {"appID": "a", "bannerViewAdId": "b", "fullScreenAdID": "c",
             "rewardedAdID": "d"}, "links": {"quellaronGe": "x", "quellaronEn": 3}})",
         ": 'links.quellaronEn' must be a non-empty string"},
    };
    for (const Case& c : cases) {
        // Opening truncates the previous case's text. The stream is a temporary, destroyed at the
        // end of this statement, so the text is flushed and the file closed before Load reads it.
        std::ofstream(file) << c.json;
        try {
            ServiceSettings::Load(file);
            // Without this line a Load that accepted the bad text would pass unnoticed, since the
            // only comparison is in the handler.
            ADD_FAILURE() << c.json;
        } catch (const engine::LoadError& e) {
            // The message must begin with the path of the file, so that whoever edits the settings
            // can see which one was refused.
            EXPECT_EQ(std::string(e.what()), file.string() + c.error);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
