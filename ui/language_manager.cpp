/*
 * Switches the interface language by activating one set of tagged objects and deactivating the
 * other. OnStart collects the sets once and applies the stored choice to them; SelectLanguage
 * stores a new choice and reloads the scene, so that OnStart runs again with it. The settings
 * store is what carries the choice across the reload.
 */
#include "ui/language_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {
namespace {

constexpr int kEnglish = 1;

std::vector<engine::Ref<engine::SceneObject>> ActiveTagged(engine::Scene& scene, const char* tag) {
    std::vector<engine::Ref<engine::SceneObject>> out;
    for (engine::SceneObject* object : scene.FindAllByTag(tag)) out.emplace_back(object);
    return out;
}

void SetAllShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        // A reference turns empty when its object is destroyed after the search, so each one is
        // tested.
        if (object) object->SetActive(shown);
    }
}

}  // namespace

void LanguageManager::Describe(engine::Describer<LanguageManager>& d) {
    d.Field("languageSelectPanel", &LanguageManager::languageSelectPanel);
    d.State("englishText", &LanguageManager::englishText);
    d.State("georgianText", &LanguageManager::georgianText);
    d.State("pannelsToClose", &LanguageManager::pannelsToClose);
    d.State("languageSelected", &LanguageManager::languageSelected);
    d.State("language", &LanguageManager::language);
    d.Operation("ChooseLanguage", &LanguageManager::ChooseLanguage);
    d.Operation("SelectLanguage", &LanguageManager::SelectLanguage);
    d.Operation("ChangeLanguage", &LanguageManager::ChangeLanguage);
}

void LanguageManager::OnStart() {
    // Only the menu asks: a level started on a fresh installation simply shows English.
    // Asking first lets the searches below find the texts on the selection panel.
    if (GetScene().Name() == "Menu") ChooseLanguage();
    engine::Scene& scene = GetScene();
    // All three lists are filled before anything is hidden: the search returns active objects
    // only, and ChangeLanguage needs the hidden texts in order to show them again.
    englishText = ActiveTagged(scene, "English");
    georgianText = ActiveTagged(scene, "Georgian");
    pannelsToClose = ActiveTagged(scene, "PannelsToClose");
    ApplyStoredLanguage();
}

void LanguageManager::ChooseLanguage() {
    engine::SettingsStore& settings = GetRuntime().Settings();
    languageSelected =
        settings.HasKey("LanguageSelected") ? settings.GetInt("LanguageSelected") : 0;
    // A missing key counts as 0 and shows the panel; once SelectLanguage has stored 1, this hides
    // it.
    if (languageSelectPanel) languageSelectPanel->SetActive(languageSelected == 0);
}

void LanguageManager::SelectLanguage(int lan) {
    language = lan;
    engine::SettingsStore& settings = GetRuntime().Settings();
    // Both keys are written before the reload, because the new scene's OnStart reads them.
    settings.SetInt("LanguageSelected", 1);
    settings.SetInt("Language", language);
    if (languageSelectPanel) languageSelectPanel->SetActive(false);
    GetRuntime().RequestReload();
}

void LanguageManager::ChangeLanguage() {
    ApplyStoredLanguage();
}

void LanguageManager::ApplyStoredLanguage() {
    engine::SettingsStore& settings = GetRuntime().Settings();
    // Without a stored key the result is 1, English; a stored 2 makes the test below false and
    // shows the Georgian texts.
    language = settings.HasKey("Language") ? settings.GetInt("Language") : kEnglish;
    bool english = language == kEnglish;
    // Panels to close go last: a tagged text inside one is hidden with it.
    SetAllShown(english ? georgianText : englishText, false);
    SetAllShown(english ? englishText : georgianText, true);
    SetAllShown(pannelsToClose, false);
}

}  // namespace game
