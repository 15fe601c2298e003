/*
 * Works out on activation which level prices the player's khinkali reach, with and without this
 * visit's share, and shows or hides the panel's button and line accordingly. Levels count from 1
 * while levelPrices counts from 0, and LevelNumber ties the two together through the scene's name.
 * NextLevel checks only that a next level exists, so the price is enforced by hiding the button.
 */
#include "menus/next_level_offer.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "progression/level_earnings.hpp"
#include "progression/level_selection.hpp"
#include "progression/save_load.hpp"
#include "ui/shown_in_language.hpp"

namespace game {

void NextLevelOffer::Describe(engine::Describer<NextLevelOffer>& d) {
    d.Field("nextLevelButton", &NextLevelOffer::nextLevelButton);
    d.Field("openedLine", &NextLevelOffer::openedLine);
    d.Field("openedText", &NextLevelOffer::openedText);
    d.Field("openedTextGe", &NextLevelOffer::openedTextGe);
    d.Field("levelPrices", &NextLevelOffer::levelPrices);
    d.Operation("NextLevel", &NextLevelOffer::NextLevel);
}

// Finds the level by comparing the scene's name with the name LevelSelection gives each priced
// level. With 0, OnActivate hides the button and NextLevel does nothing.
int NextLevelOffer::LevelNumber() const {
    const std::string& name = GetScene().Name();
    for (std::size_t i = 0; i < levelPrices.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        if (LevelSelection::LevelSceneName(level) == name) return level;
    }
    return 0;
}

void NextLevelOffer::OnActivate() {
    const auto* saves = GetScene().FindComponent<SaveLoad>();
    const auto earned = FindLevelEarnings(GetScene());
    float before = 0;
    if (saves) {
        // What this visit has already paid is taken out, or it would count twice once the earnings
        // are added: 100 saved with 30 paid gives 70 before.
        before = saves->dataToSaveGamepaly.playerScoreData.khinkali - saves->paid.paidKhinkali;
    }
    const float after = before + (earned ? earned->khinkali : 0);
    auto opens = [&](int level, float total) {
        return level >= 1 && static_cast<std::size_t>(level) <= levelPrices.size() &&
               total >= static_cast<float>(levelPrices[static_cast<std::size_t>(level - 1)]);
    };
    const int level = LevelNumber();
    // Both are hidden at the panel's first activation, before the language manager starts:
    // each sorts its own two languages whenever it comes into view.
    ShowInChosenLanguage(nextLevelButton, level > 0 && opens(level + 1, after), GetRuntime());
    int opened = 0;
    // The highest level that crossed its price wins. With prices 0, 50, 120 and a total going from
    // 40 to 130, levels 2 and 3 both open and 3 is announced.
    for (int l = 1; static_cast<std::size_t>(l) <= levelPrices.size(); ++l) {
        if (opens(l, after) && !opens(l, before)) opened = l;
    }
    if (opened > 0) {
        const std::string number = std::to_string(opened);
        if (openedText) openedText->SetText("Level " + number + " is open!");
        if (openedTextGe) openedTextGe->SetText("done " + number + " gaixsna!");
    }
    ShowInChosenLanguage(openedLine, opened > 0, GetRuntime());
}

void NextLevelOffer::NextLevel() {
    const int level = LevelNumber();
    // The last level has no next one: with three prices, level 3 returns here.
    if (level <= 0 || static_cast<std::size_t>(level) >= levelPrices.size()) return;
    if (auto* saves = GetScene().FindComponent<SaveLoad>()) saves->SaveDataGameplay();
    // The time scale belongs to the runtime, not to the scene, so it is set to 1 before the next
    // level loads.
    GetRuntime().GetTime().SetTimeScale(1);
    GetRuntime().RequestSceneLoad(LevelSelection::LevelSceneName(level + 1));
}

}  // namespace game
