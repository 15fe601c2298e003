#include "progression/level_selection.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/number_format.hpp"
#include "progression/language_choice.hpp"
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

// "Open" in the Latin letters the Georgian face turns into Georgian script.
constexpr const char* kGeorgianOpen = "Riaa";

}  // namespace

void LevelSelection::Describe(engine::Describer<LevelSelection>& d) {
    d.Field("panel", &LevelSelection::panel);
    d.Field("morePanel", &LevelSelection::morePanel);
    d.Field("levelPrices", &LevelSelection::levelPrices);
    d.Field("levelPriceTexts", &LevelSelection::levelPriceTexts);
    d.Field("levelPlayButtons", &LevelSelection::levelPlayButtons);
    d.Field("levelLocks", &LevelSelection::levelLocks);
    d.Field("levelDoneMarks", &LevelSelection::levelDoneMarks);
    d.Operation("SelectLevel", &LevelSelection::SelectLevel);
    d.Operation("ClosePanel", &LevelSelection::ClosePanel);
}

std::string LevelSelection::LevelSceneName(int level) {
    return "Level0" + std::to_string(level);
}

std::string LevelSelection::FinishedKey(std::string_view scene) {
    return std::string(scene) + "Finished";
}

namespace {

void ShowEntry(const std::vector<engine::Ref<engine::SceneObject>>& list, std::size_t i,
               bool shown) {
    if (i < list.size() && list[i]) list[i]->SetActive(shown);
}

}  // namespace

void LevelSelection::OnActivate() {
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    if (!scoreMenu) return;
    float total = scoreMenu->khinkali;
    engine::SettingsStore& settings = GetRuntime().Settings();
    for (std::size_t i = 0; i < levelPrices.size(); ++i) {
        const bool open = total >= static_cast<float>(levelPrices[i]);
        ShowEntry(levelPlayButtons, i, open);
        ShowEntry(levelLocks, i, !open);
        const std::string scene = LevelSceneName(static_cast<int>(i) + 1);
        ShowEntry(levelDoneMarks, i, settings.HasKey(FinishedKey(scene)));
    }
    for (std::size_t i = 0; i < levelPrices.size() && i < levelPriceTexts.size(); ++i) {
        if (!levelPriceTexts[i]) continue;
        std::string caption = engine::FormatGeneral(total) + " / " + std::to_string(levelPrices[i]);
        const bool open = total >= static_cast<float>(levelPrices[i]);
        // Only the word is in a language; the khinkali count reads the same in both.
        const bool georgian = open && StoredLanguage(GetRuntime()) != kEnglish;
        if (open) caption = georgian ? kGeorgianOpen : "Open";
        levelPriceTexts[i]->font =
            georgian ? engine::FontFace::Georgian : engine::FontFace::English;
        levelPriceTexts[i]->SetText(caption);
    }
}

void LevelSelection::SelectLevel(int level) {
    // A button wired to a level that has no price is a data slip; it opens nothing.
    if (level < 1 || static_cast<std::size_t>(level) > levelPrices.size()) return;
    float total = scoreMenu ? scoreMenu->khinkali : 0;
    if (total >= static_cast<float>(levelPrices[static_cast<std::size_t>(level - 1)])) {
        GetRuntime().RequestSceneLoad(PlayableScene(level));
        return;
    }
    if (morePanel) morePanel->SetActive(true);
    engine::Log("You need to collect more khinkali");
}

std::string LevelSelection::PlayableScene(int level) {
    // A level whose own scene is not built yet is played on the first level's map (its card
    // says so), rather than stopping the game on a missing scene.
    std::string name = LevelSceneName(level);
    const auto& built = GetRuntime().BuildIndex();
    if (level == 1 || std::find(built.begin(), built.end(), name) != built.end()) return name;
    engine::Log(name + " is not built yet; playing " + LevelSceneName(1));
    return LevelSceneName(1);
}

void LevelSelection::ClosePanel() {
    Object().SetActive(false);
}

}  // namespace game
