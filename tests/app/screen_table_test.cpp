// Every panel and popup of the menu and of a level, opened through its buttons by the real
// program, in both languages, on a 375-pixel-high phone of 20:9 and of 16:9, read from
// --dump-ui: no text of the other language shows, no two texts of the panel overlap, every
// target a touch can press is at least 44 x 44 pixels and every text at least 12 pixels
// tall there, and on the wide phone the controls and counters stand at the screen's edges,
// not inside the old 16:9 box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A thumb's target and the smallest readable letters on a phone, in CSS pixels, which are
// the dump's pixels on a 375-pixel-high screen.
constexpr double kMinTarget = 44;
constexpr double kMinText = 12;
constexpr double kSlack = 0.01;  // the dump rounds to hundredths

enum class Edge { Left, Right };
struct EdgeWidget {
    const char* path;
    Edge edge;
};

struct Screen {
    const char* name;
    const char* scene;
    const char* events;  // the --script that opens it
    const char* options;
    const char* panel;  // the panel it is about: its texts must not overlap
    std::vector<EdgeWidget> edges = {};
    bool tutorial = false;    // a first level start: the tutorial shows
    bool firstStart = false;  // no language chosen yet: the question shows in English
};

// The level's hero dies standing still in the first waves (about 25 s in with seed 1).
const Screen kScreens[] = {
    {"main menu",
     "Menu",
     "[]",
     "--frames 10",
     "Canvas/MainScreen",
     {{"Canvas/MenuWallet/KhinkaliIcon", Edge::Left}}},
    {"first start", "Menu", "[]", "--frames 10", "Canvas/LanguageSelectPanel", {}, false, true},
    {"level selection", "Menu", R"([{"frame": 3, "tap": "PlayButton"}])", "--frames 10",
     "Canvas/LevelSelectPanel"},
    {"locked level", "Menu",
     R"([{"frame": 3, "tap": "PlayButton"}, {"frame": 6, "tap": "Level2/Locked/LockedButton"}])",
     "--frames 12", "Canvas/LevelSelectPanel/MorePanel"},
    {"shop", "Menu", R"([{"frame": 3, "tap": "ShopButton"}])", "--frames 10", "Canvas/ShopPanel"},
    {"not enough coins", "Menu",
     R"([{"frame": 3, "tap": "ShopButton"}, {"frame": 6, "tap": "Light/BuyPanel/BuyButton"}])",
     "--frames 12", "Canvas/ShopPanel/WatchAdPanel"},
    {"no video in the menu", "Menu",
     R"([{"frame": 3, "tap": "ShopButton"}, {"frame": 6, "tap": "Light/BuyPanel/BuyButton"},
         {"frame": 9, "tap": "WatchButton"}])",
     "--frames 14 --ads fail", "Canvas/NoAdPanel"},
    {"credits", "Menu", R"([{"frame": 3, "tap": "CreditsButton"}])", "--frames 10",
     "Canvas/CreditsPanel"},
    {"language", "Menu", R"([{"frame": 3, "tap": "LanguageButton"}])", "--frames 10",
     "Canvas/LanguagePanel"},
    {"level",
     "Level01",
     "[]",
     "--frames 60",
     "Canvas",
     {{"Canvas/Controllers/MoveJoystick", Edge::Left},
      {"Canvas/HUD/HeartIcon", Edge::Left},
      {"Canvas/Controllers/ShootButton", Edge::Right},
      {"Canvas/Controllers/PauseButton", Edge::Right}}},
    {"tutorial", "Level01", "[]", "--frames 200", "Canvas/TutorialPanel", {}, true},
    {"pause", "Level01", R"([{"frame": 30, "tap": "PauseButton"}])", "--frames 40",
     "Canvas/PauseMenu"},
    {"knocked out", "Level01", "[]", "--frames 2400", "Canvas/DiePanel"},
    {"revive", "Level01", R"([{"frame": 2400, "tap": "ReviveButton"}])", "--frames 2410",
     "Canvas/AdPanel"},
    {"no video to revive", "Level01",
     R"([{"frame": 2400, "tap": "ReviveButton"}, {"frame": 2410, "tap": "WatchAdButton"}])",
     "--frames 2420 --ads fail", "Canvas/NoAdPanel"},
};

// Overlaps another change mends (fitting texts to their boxes); each with why it is left.
struct KnownOverlap {
    const char* screen;
    const char* first;  // path ends of the two texts
    const char* second;
    const char* why;
};
const std::vector<KnownOverlap> kKnownOverlaps = {};

struct Phone {
    const char* size;
    double width, height;
};
const Phone kPhones[] = {{"833x375", 833, 375}, {"667x375", 667, 375}};

struct Language {
    int code;
    const char* tag;
    const char* other;
};
const Language kLanguages[] = {{1, "English", "Georgian"}, {2, "Georgian", "English"}};

class ScreenTable : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tw-screen-table-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    Json Open(const Screen& screen, const Language& language, const Phone& phone) {
        const fs::path data = root_ / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        if (!screen.firstStart) {
            std::ofstream(data / "settings.json")
                << R"({"LanguageSelected": 1, "Language": )" << language.code
                << (screen.tutorial ? "}" : R"(, "tutCount": 0})");
        }
        std::ofstream(root_ / "script.json") << screen.events;
        const fs::path dump = root_ / "ui.json";
        fs::remove(dump);
        const ProgramResult run = RunProgram(
            "", std::string("--headless --scene ") + screen.scene + " " + screen.options +
                    " --size " + phone.size + " --data-dir '" + data.string() + "' --script '" +
                    (root_ / "script.json").string() + "' --dump-ui '" + dump.string() + "'");
        EXPECT_TRUE(run.exited && run.status == 0) << testing::PrintToString(run.errorLines);
        std::ifstream in(dump);
        return Json::parse(in, nullptr, false);
    }

    fs::path root_;
};

bool Under(const Json& w, const std::string& panel) {
    const std::string path = w["path"];
    return path == panel || path.starts_with(panel + "/");
}

bool EndsWith(const std::string& path, const char* end) {
    return path.ends_with(end);
}

bool KnownOverlapOf(const Screen& screen, const std::string& a, const std::string& b) {
    return std::any_of(kKnownOverlaps.begin(), kKnownOverlaps.end(), [&](const auto& k) {
        return std::string(k.screen) == screen.name &&
               ((EndsWith(a, k.first) && EndsWith(b, k.second)) ||
                (EndsWith(a, k.second) && EndsWith(b, k.first)));
    });
}

// The area two [x, y, w, h] boxes share beyond a pixel's rounding on each side.
bool Overlap(const Json& a, const Json& b) {
    const auto along = [](double a0, double aw, double b0, double bw) {
        return std::min(a0 + aw, b0 + bw) - std::max(a0, b0) > 1;
    };
    return along(a[0], a[2], b[0], b[2]) && along(a[1], a[3], b[1], b[3]);
}

TEST_F(ScreenTable, EveryPanelShowsOneLanguageWithoutOverlapsAtAThumbsSize) {
    for (const Screen& screen : kScreens) {
        for (const Language& language : kLanguages) {
            if (screen.firstStart && language.code != 1) continue;
            for (const Phone& phone : kPhones) {
                SCOPED_TRACE(std::string(screen.name) + " in " + language.tag + " at " +
                             phone.size);
                const Json dump = Open(screen, language, phone);
                ASSERT_FALSE(dump.is_discarded());
                const Json& widgets = dump["widgets"];
                ASSERT_TRUE(std::any_of(widgets.begin(), widgets.end(),
                                        [&](const Json& w) { return Under(w, screen.panel); }))
                    << screen.panel << " is not shown";
                std::vector<const Json*> texts;
                for (const Json& w : widgets) {
                    EXPECT_NE(w["language"], language.other) << w.dump();
                    const std::string kind = w["kind"];
                    if ((kind == "button" || kind == "joystick") && w["interactable"] == true) {
                        EXPECT_GE(w["rect"][2].get<double>(), kMinTarget - kSlack) << w.dump();
                        EXPECT_GE(w["rect"][3].get<double>(), kMinTarget - kSlack) << w.dump();
                    }
                    if (kind == "text") {
                        EXPECT_GE(w["fontSize"].get<double>(), kMinText - kSlack) << w.dump();
                        if (Under(w, screen.panel) && !w["textRect"].is_null()) {
                            texts.push_back(&w);
                        }
                    }
                }
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    for (std::size_t j = i + 1; j < texts.size(); ++j) {
                        const Json& a = *texts[i];
                        const Json& b = *texts[j];
                        if (KnownOverlapOf(screen, a["path"], b["path"])) continue;
                        EXPECT_FALSE(Overlap(a["textRect"], b["textRect"])) << a.dump() << "\n"
                                                                            << b.dump();
                    }
                }
                // The bars a 16:9 view would leave on this screen: the edge widgets reach
                // into them.
                const double bar = (phone.width - phone.height * 16 / 9) / 2;
                if (bar < 1) continue;
                for (const EdgeWidget& e : screen.edges) {
                    const auto at =
                        std::find_if(widgets.begin(), widgets.end(),
                                     [&](const Json& w) { return w["path"] == e.path; });
                    ASSERT_NE(at, widgets.end()) << e.path;
                    const Json& r = (*at)["rect"];
                    if (e.edge == Edge::Left) {
                        EXPECT_LT(r[0].get<double>(), bar) << at->dump();
                    } else {
                        EXPECT_GT(r[0].get<double>() + r[2].get<double>(), phone.width - bar)
                            << at->dump();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace app
