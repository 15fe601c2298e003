// --size and --dump-ui through the real program, headless: the interface of the menu follows
// the screen's size, shows one language, leaves hidden panels out and tells which buttons a
// touch can press; --size and --dump-ui refuse what they cannot use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class UiDump : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ =
            fs::temp_directory_path() / ("tw-ui-dump-" + test + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    /// The language chosen before the run (1 English, 2 Georgian); without a call the menu
    /// asks first.
    void ChooseLanguage(int language) {
        std::ofstream(root_ / "data" / "settings.json")
            << R"({"LanguageSelected": 1, "Language": )" << language << "}";
    }
    /// The settings file the next run starts with.
    void StoreSettings(const std::string& json) {
        std::ofstream(root_ / "data" / "settings.json") << json;
    }
    /// The menu's interface after a few frames at this size.
    Json MenuAt(const std::string& size, const std::string& scene = "Menu") {
        const fs::path file = root_ / ("ui-" + size + ".json");
        const ProgramResult run = RunProgram(
            "", "--headless --scene " + scene + " --frames 5 --size " + size + " --data-dir '" +
                    (root_ / "data").string() + "' --dump-ui '" + file.string() + "'");
        EXPECT_TRUE(run.exited && run.status == 0) << testing::PrintToString(run.errorLines);
        std::ifstream in(file);
        return Json::parse(in, nullptr, false);
    }

    fs::path root_;
};

const Json* Find(const Json& dump, const std::string& path) {
    for (const Json& w : dump["widgets"]) {
        if (w["path"] == path) return &w;
    }
    return nullptr;
}

bool AnyUnder(const Json& dump, const std::string& prefix) {
    for (const Json& w : dump["widgets"]) {
        if (w["path"].get<std::string>().starts_with(prefix)) return true;
    }
    return false;
}

TEST_F(UiDump, APhonesScreenHoldsEveryWidgetOfTheMenu) {
    ChooseLanguage(1);
    const Json dump = MenuAt("915x412");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["screen"], Json::parse("[915, 412]"));
    ASSERT_GT(dump["widgets"].size(), 10u);
    for (const Json& w : dump["widgets"]) {
        const Json& r = w["rect"];
        EXPECT_GE(r[0].get<double>(), -0.01) << w.dump();
        EXPECT_GE(r[1].get<double>(), -0.01) << w.dump();
        EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 915.01) << w.dump();
        EXPECT_LE(r[1].get<double>() + r[3].get<double>(), 412.01) << w.dump();
    }
}

// The interface is laid out on a canvas as wide as the view: sizes scale with the view's
// height, what is anchored to the middle stays in the middle and what is anchored to a
// corner keeps its distance from that corner.
TEST_F(UiDump, RectsAndFontSizesFollowTheScreensSize) {
    struct Case {
        const char* size;
        double viewX, viewY, viewW, scale;  // the view in the screen; pixels a canvas pixel
    };
    const Case cases[] = {
        {"915x412", 0, 0, 915, 412.0 / 720},      // 20:9: the whole screen
        {"667x375", 0, 0, 667, 375.0 / 720},      // 16:9
        {"1280x1024", 0, 32, 1280, 4.0 / 3},      // beyond 4:3: bars above and below
        {"1800x600", 200, 0, 1400, 600.0 / 720},  // beyond 21:9: bars at the sides
    };
    ChooseLanguage(1);
    const Json reference = MenuAt("1280x720");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const Json dump = MenuAt(c.size);
        ASSERT_EQ(dump["widgets"].size(), reference["widgets"].size());
        for (std::size_t i = 0; i < dump["widgets"].size(); ++i) {
            const Json& w = dump["widgets"][i];
            const Json& r = reference["widgets"][i];
            ASSERT_EQ(w["path"], r["path"]);
            EXPECT_NEAR(w["rect"][3].get<double>(), r["rect"][3].get<double>() * c.scale, 0.02)
                << w.dump();
            if (!r["fontSize"].is_null()) {
                EXPECT_NEAR(w["fontSize"].get<double>(), r["fontSize"].get<double>() * c.scale,
                            0.02)
                    << w.dump();
            }
        }
        const auto near = [&](const char* path, double x, double y) {
            const Json* w = Find(dump, path);
            ASSERT_NE(w, nullptr) << path;
            EXPECT_NEAR((*w)["rect"][0].get<double>(), x, 0.05) << path;
            EXPECT_NEAR((*w)["rect"][1].get<double>(), y, 0.05) << path;
        };
        const Json& play = *Find(reference, "Canvas/MainScreen/PlayButton");
        near("Canvas/MainScreen/PlayButton",
             c.viewX + c.viewW / 2 - (640 - play["rect"][0].get<double>()) * c.scale,
             c.viewY + play["rect"][1].get<double>() * c.scale);
        const Json& wallet = *Find(reference, "Canvas/MenuWallet/KhinkaliIcon");
        near("Canvas/MenuWallet/KhinkaliIcon", c.viewX + wallet["rect"][0].get<double>() * c.scale,
             c.viewY + wallet["rect"][1].get<double>() * c.scale);
    }
}

TEST_F(UiDump, TheMenuShowsTheChosenLanguageAndNoClosedPanel) {
    struct Case {
        int language;
        const char* shown;
        const char* hidden;
        const char* tag;
    };
    for (const Case& c :
         {Case{1, "Title", "TitleGe", "English"}, Case{2, "TitleGe", "Title", "Georgian"}}) {
        SCOPED_TRACE(c.tag);
        ChooseLanguage(c.language);
        const Json dump = MenuAt("915x412");
        const Json* title = Find(dump, std::string("Canvas/MainScreen/") + c.shown);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ((*title)["kind"], "text");
        EXPECT_EQ((*title)["language"], c.tag);
        EXPECT_FALSE((*title)["text"].get<std::string>().empty());
        EXPECT_EQ(Find(dump, std::string("Canvas/MainScreen/") + c.hidden), nullptr);
        // The play button's text is the chosen language's.
        const Json* play = Find(dump, "Canvas/MainScreen/PlayButton");
        ASSERT_NE(play, nullptr);
        const std::string playText = c.language == 1 ? "Text" : "TextGe";
        const Json* label = Find(dump, "Canvas/MainScreen/PlayButton/" + playText);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((*play)["text"], (*label)["text"]);
        EXPECT_EQ((*play)["interactable"], true);
        for (const char* closed : {"Canvas/CreditsPanel", "Canvas/LanguagePanel",
                                   "Canvas/NoAdPanel", "Canvas/LanguageSelectPanel"}) {
            EXPECT_FALSE(AnyUnder(dump, closed)) << closed;
        }
    }
}

// A first start asks for the language on a panel over the whole menu: the menu's buttons are
// drawn but cannot be pressed until it goes.
TEST_F(UiDump, ButtonsUnderTheLanguageQuestionCannotBePressed) {
    const Json dump = MenuAt("915x412");
    const Json* english = Find(dump, "Canvas/LanguageSelectPanel/Box/EnglishButton");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ((*english)["interactable"], true);
    for (const char* below : {"Canvas/MainScreen/PlayButton", "Canvas/MainScreen/ShopButton"}) {
        const Json* button = Find(dump, below);
        ASSERT_NE(button, nullptr) << below;
        EXPECT_EQ((*button)["kind"], "button");
        EXPECT_EQ((*button)["interactable"], false) << below;
    }
}

// The control settings as a player left them in the settings file: the next start lays the
// controls out so; values no settings panel writes leave the designed layout.
TEST_F(UiDump, TheStoredControlLayoutShowsAtTheNextStart) {
    const char* controls[] = {"MoveJoystick", "ShootButton", "JumpButton", "SlideButton"};
    const std::string base = R"({"LanguageSelected": 1, "Language": 1, "tutCount": 0)";
    StoreSettings(base + "}");
    const Json designed = MenuAt("1280x720", "Level01");
    StoreSettings(
        base +
        R"(, "LeftHanded": 1, "ControlSize": 130, "ControlOpacity": 40, "FloatingStick": 0})");
    const Json mirrored = MenuAt("1280x720", "Level01");
    StoreSettings(
        base +
        R"(, "LeftHanded": 7, "ControlSize": 5000, "ControlOpacity": -3, "FloatingStick": 2})");
    const Json damaged = MenuAt("1280x720", "Level01");
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Canvas/Controllers/") + name;
        const Json* d = Find(designed, path);
        const Json* m = Find(mirrored, path);
        const Json* x = Find(damaged, path);
        ASSERT_TRUE(d && m && x);
        const double centre = (*d)["rect"][0].get<double>() + (*d)["rect"][2].get<double>() / 2;
        const double width = (*d)["rect"][2].get<double>();
        EXPECT_NEAR((*m)["rect"][0].get<double>() + (*m)["rect"][2].get<double>() / 2,
                    1280 - centre, 0.02)
            << "mirrored";
        EXPECT_NEAR((*m)["rect"][2].get<double>(), width * 1.3, 0.02);
        EXPECT_NEAR((*m)["opacity"].get<double>(), (*d)["opacity"].get<double>() * 0.4, 0.01);
        EXPECT_EQ((*m)["interactable"], true);
        EXPECT_EQ((*x)["rect"], (*d)["rect"]) << "damaged values: the designed layout";
        EXPECT_EQ((*x)["opacity"], (*d)["opacity"]);
    }
}

TEST_F(UiDump, BadSizesAndUnwritableFilesStopTheRunWithALine) {
    struct Case {
        std::string args;
        std::string line;
    };
    const std::string dir = (root_ / "data").string();
    const Case cases[] = {
        {"--size 100x400", "--size takes WIDTHxHEIGHT, 160x120 to 7680x4320, not '100x400'"},
        {"--size 915x412x2", "--size takes WIDTHxHEIGHT, 160x120 to 7680x4320, not '915x412x2'"},
        {"--dump-ui '" + dir + "'", "cannot write the interface file " + dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramResult run =
            RunProgram("", "--headless --frames 1 --data-dir '" + dir + "' " + c.args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        ASSERT_FALSE(run.errorLines.empty());
        EXPECT_TRUE(run.errorLines.back().find(c.line) != std::string::npos)
            << run.errorLines.back();
    }
}

}  // namespace
}  // namespace app
