/*
 * Switches texts between English and Georgian by activating or deactivating the objects that carry
 * a language tag, following the stored language code.
 */
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

constexpr int kEnglishCode = 1;

}  // namespace

int StoredLanguage(engine::Runtime& runtime) {
    return runtime.Settings().GetInt("Language", kEnglishCode);
}

// Tests only the objects below `root`, never its own tag. The walk continues beneath a child just
// hidden, so tagged texts nested there are set as well.
void SortLanguageTexts(engine::SceneObject& root, bool english) {
    for (engine::SceneObject* child : root.Children()) {
        if (child->Tag() == "English") child->SetActive(english);
        if (child->Tag() == "Georgian") child->SetActive(!english);
        SortLanguageTexts(*child, english);
    }
}

void ShowInChosenLanguage(const engine::Ref<engine::SceneObject>& panel, bool shown,
                          engine::Runtime& runtime) {
    if (!panel) return;
    // Has to be read before SetActive, which would make a hidden panel look as if it had been in
    // view already.
    const bool comesIntoView = shown && !panel->ActiveSelf();
    panel->SetActive(shown);
    if (comesIntoView) SortLanguageTexts(*panel, StoredLanguage(runtime) == kEnglishCode);
}

}  // namespace game
