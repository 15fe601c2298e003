// Texts that fit: every panel of the menu and of a level, in both languages, dumped with the
// letters measured in the real font. A text stays inside its label's box, and no two texts
// of one panel run into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/text_system.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/interface_dump.hpp"
#include "player/player_score.hpp"
#include "progression/level_selection.hpp"
#include "progression/save_load.hpp"
#include "progression/score_menu.hpp"
#include "progression/shop_panel1.hpp"
#include "progression/shop_panel2.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using testing::Descendant;
using testing::GameFixture;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Pixels a text may pass its box by: the renderer rounds its start to a whole pixel.
constexpr double kSlack = 1.5;

struct Box {
    double x0, y0, x1, y1;
};

Box BoxOf(const Json& rect) {
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {x, y, x + w, y + h};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Line skips leave some air above and below the letters: two texts stacked tightly are not
// overlapping for that.
Box Inked(const Box& b) {
    const double air = (b.y1 - b.y0) * 0.15;
    return {b.x0, b.y0 + air, b.x1, b.y1 - air};
}

std::string PathOf(const engine::SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

class TextFit : public ::testing::Test {
  protected:
    void SetUp() override {
        text_ = engine::TextSystem::Open();
        if (!text_) GTEST_SKIP() << "no font to measure with";
    }

    Json Dump(engine::Scene& scene) {
        auto measure = [this](std::string_view words, engine::FontFace face, int pixels) {
            return text_->Measure(words, face, pixels);
        };
        return engine::DumpInterface(scene, {kWidth, kHeight}, engine::FitView(kWidth, kHeight),
                                     measure);
    }

    // What is wrong with the texts under `prefix`: a text out of its box horizontally (a
    // text box is one line, so only its width can run out), a button's caption far smaller
    // than its neighbours', or two texts over each other.
    static std::vector<std::string> Faults(const Json& dump, const std::string& prefix) {
        std::vector<std::string> faults;
        std::vector<const Json*> texts;
        for (const Json& w : dump["widgets"]) {
            if (w["textRect"].is_null()) continue;
            if (!w["path"].get<std::string>().starts_with(prefix)) continue;
            texts.push_back(&w);
            const Box text = BoxOf(w["textRect"]);
            const Box box = BoxOf(w["rect"]);
            if (box.x1 > box.x0 && (text.x0 < box.x0 - kSlack || text.x1 > box.x1 + kSlack)) {
                faults.push_back(w["text"].get<std::string>() + " runs out of its box: " +
                                 w["textRect"].dump() + " in " + w["rect"].dump());
            }
        }
        // Buttons side by side speak at one size: a caption shrunk to fit reads as a lesser
        // choice.
        // choice. A sign ("<") is no caption.
        auto captioned = [&prefix](const Json& w) {
            return w["kind"] == "button" && w["path"].get<std::string>().starts_with(prefix) &&
                   w["text"].is_string() && w["text"].get<std::string>().size() > 1;
        };
        double largest = 0;
        for (const Json& w : dump["widgets"]) {
            if (captioned(w)) largest = std::max(largest, w["fontSize"].get<double>());
        }
        for (const Json& w : dump["widgets"]) {
            if (!captioned(w)) continue;
            if (w["fontSize"].get<double>() < 0.75 * largest) {
                faults.push_back(w["text"].get<std::string>() + " is much smaller than " +
                                 std::to_string(largest));
            }
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (Overlap(Inked(BoxOf((*texts[i])["textRect"])),
                            Inked(BoxOf((*texts[j])["textRect"])))) {
                    faults.push_back((*texts[i])["text"].get<std::string>() + " is over " +
                                     (*texts[j])["text"].get<std::string>());
                }
            }
        }
        return faults;
    }

    std::unique_ptr<engine::TextSystem> text_;
};

struct Language {
    int value;
    const char* name;
};
constexpr Language kLanguages[] = {{1, "English"}, {2, "Georgian"}};

// Each panel, shown on its own over the scene it belongs to.
TEST_F(TextFit, EveryPanelsTextsFitTheirBoxesAndStayApart) {
    struct Case {
        const char* scene;
        const char* panel;
    };
    const Case cases[] = {
        {"Menu", "CreditsPanel"},        {"Menu", "LanguagePanel"},
        {"Menu", "ShopPanel"},           {"Menu", "LevelSelectPanel"},
        {"Level01", "TutorialPanel"},    {"Level01", "LevelCompletePanel"},
        {"Level01", "PauseMenu"},        {"Level01", "DiePanel"},
        {"Level01", "AdPanel"},          {"Level01", "AdsLimitPanel"},
        {"Level01", "NoAdPanel"},        {"Level01", "CooldownPanel"},
        {"Level01", "BossPanel"},        {"Level01", "ReminderPanel"},
        {"Level01", "KhinkaliReminder"},
    };
    for (const Language& language : kLanguages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.panel + " in " + language.name);
            GameFixture game;
            game.runtime.Settings().SetInt("LanguageSelected", 1);
            game.runtime.Settings().SetInt("Language", language.value);
            game.SkipTutorial();
            engine::Scene& scene = game.runtime.LoadScene(c.scene);
            game.Step(2);
            engine::SceneObject* panel = Descendant(scene.FindByName("Canvas"), c.panel);
            ASSERT_NE(panel, nullptr);
            panel->SetActive(true);
            game.Step(1);
            const std::vector<std::string> faults = Faults(Dump(scene), PathOf(*panel));
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        }
    }
}

// A shut level's card shows, in the dump, its padlock and price where the Play button was,
// and a finished one its mark.
TEST_F(TextFit, AShutLevelsCardShowsItsLockAndPrice) {
    GameFixture game;
    game.runtime.Settings().SetInt("LanguageSelected", 1);
    game.runtime.Settings().SetInt("Language", 1);
    game.runtime.Settings().SetInt(LevelSelection::FinishedKey("Level01"), 1);
    engine::Scene& scene = game.runtime.LoadScene("Menu");
    game.Step(2);
    scene.FindComponent<ScoreMenu>()->khinkali = 73;
    Descendant(scene.FindByName("Canvas"), "LevelSelectPanel")->SetActive(true);
    game.Step(1);
    const Json dump = Dump(scene);
    auto find = [&dump](const std::string& path) -> const Json* {
        for (const Json& w : dump["widgets"]) {
            if (w["path"] == "Canvas/LevelSelectPanel/" + path) return &w;
        }
        return nullptr;
    };
    EXPECT_NE(find("Level2/PlayButton"), nullptr);
    EXPECT_EQ(find("Level2/Locked/LockIcon"), nullptr);
    EXPECT_EQ(find("Level3/PlayButton"), nullptr);
    const Json* locked = find("Level3/Locked/LockedButton");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ((*locked)["text"], "150");
    EXPECT_EQ((*locked)["interactable"], true);
    EXPECT_NE(find("Level3/Locked/LockIcon"), nullptr);
    ASSERT_NE(find("Level3/PriceText"), nullptr);
    EXPECT_EQ((*find("Level3/PriceText"))["text"], "73 / 150");
    EXPECT_NE(find("Level1/DoneMark"), nullptr);
    EXPECT_EQ(find("Level2/DoneMark"), nullptr);
}

// After a level: the Next level button when the khinkali total, this level's paid, opens
// the next level, and a line naming the level this visit's khinkali have just opened.
TEST_F(TextFit, TheLevelsEndOffersTheNextLevelAndSaysWhichOneOpened) {
    struct Case {
        const char* level;
        float saved;   // the saved total at the level's start
        float banked;  // khinkali banked in this visit
        bool next;
        const char* line;  // null: none
    };
    const Case cases[] = {
        {"Level01", 0, 10, false, nullptr},
        {"Level01", 40, 10, true, "Level 2 is open!"},    // exactly the price
        {"Level01", 60, 5, true, nullptr},                // open already
        {"Level02", 140, 170, true, "Level 4 is open!"},  // two at once: the higher
        {"Level04", 400, 50, false, nullptr},             // no level after the last
    };
    for (const Language& language : kLanguages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.saved) + " + " +
                         std::to_string(c.banked) + " in " + language.name);
            GameFixture game;
            game.runtime.Settings().SetInt("LanguageSelected", 1);
            game.runtime.Settings().SetInt("Language", language.value);
            game.SkipTutorial();
            engine::Scene& scene = game.runtime.LoadScene(c.level);
            game.Step(2);
            scene.FindComponent<SaveLoad>()->dataToSaveGamepaly.playerScoreData.khinkali = c.saved;
            scene.FindComponent<PlayerScore>()->khinkaliCounter = c.banked;
            engine::SceneObject* panel =
                Descendant(scene.FindByName("Canvas"), "LevelCompletePanel");
            panel->SetActive(true);
            game.Step(1);
            const Json dump = Dump(scene);
            const Json* next = nullptr;
            const Json* line = nullptr;
            for (const Json& w : dump["widgets"]) {
                const std::string path = w["path"];
                if (path.ends_with("/NextLevelButton")) next = &w;
                if (path.find("/LevelOpened/") != std::string::npos) line = &w;
            }
            EXPECT_EQ(next != nullptr, c.next);
            if (next) {
                EXPECT_EQ((*next)["interactable"], true);
            }
            ASSERT_EQ(line != nullptr, c.line != nullptr);
            if (line) {
                EXPECT_EQ((*line)["language"], language.name);
                if (language.value == 1) {
                    EXPECT_EQ((*line)["text"], c.line);
                }
            }
            const std::vector<std::string> faults = Faults(dump, PathOf(*panel));
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        }
    }
}

// The question names the weapon in view: it fits for the longest name too.
TEST_F(TextFit, TheBuyQuestionFitsItsBoxForEveryWeapon) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        GameFixture game;
        game.runtime.Settings().SetInt("LanguageSelected", 1);
        game.runtime.Settings().SetInt("Language", language.value);
        engine::Scene& scene = game.runtime.LoadScene("Menu");
        game.Step(2);
        Descendant(scene.FindByName("Canvas"), "ShopPanel")->SetActive(true);
        game.Step(1);
        scene.FindComponent<ScoreMenu>()->coins = 1e6f;
        struct Side {
            const char* question;
            std::function<void()> next;
            std::function<void()> buy;
            std::function<void()> no;
        };
        auto* light = scene.FindComponent<ShopPanel1>();
        auto* heavy = scene.FindComponent<ShopPanel2>();
        ASSERT_TRUE(light && heavy);
        const Side sides[] = {
            {"ShopPanel/BuyConfirm", [&] { light->WeaponRight(); }, [&] { light->BuyButton(); },
             [&] { light->SureNo(); }},
            {"ShopPanel/HeavyBuyConfirm", [&] { heavy->HeavyWeaponRight(); },
             [&] { heavy->HeavyWeaponBuyButton(); }, [&] { heavy->HeavyWeaponSureNo(); }},
        };
        for (const Side& side : sides) {
            int asked = 0;
            for (int weapon = 0; weapon < 4; ++weapon) {
                side.next();
                side.buy();
                game.Step(1);
                engine::SceneObject* question = scene.FindByName(
                    std::string(side.question).substr(std::string("ShopPanel/").size()));
                if (!question) continue;  // bought already: nothing to ask
                ++asked;
                const Json dump = Dump(scene);
                const std::vector<std::string> faults =
                    Faults(dump, std::string("Canvas/") + side.question);
                EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
                side.no();
                game.Step(1);
            }
            EXPECT_GT(asked, 0) << side.question;
        }
    }
}

}  // namespace
}  // namespace game
