#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Shows the texts of the chosen interface language and hides the other language's at the
/// start of every scene. Each text that differs by language is two objects, tagged "English"
/// and "Georgian"; objects tagged "PannelsToClose" are hidden at every start. The choice is
/// kept in the settings store ("Language": 1 English, any other value Georgian). On the very
/// first run the menu shows `languageSelectPanel` until a language is chosen.
class LanguageManager : public engine::Component {
  public:
    /// The active objects tagged "English" when the scene started.
    std::vector<engine::Ref<engine::SceneObject>> englishText;
    /// The active objects tagged "Georgian" when the scene started.
    std::vector<engine::Ref<engine::SceneObject>> georgianText;
    /// The active objects tagged "PannelsToClose" when the scene started.
    std::vector<engine::Ref<engine::SceneObject>> pannelsToClose;
    /// 1 once a language has been chosen on this installation.
    int languageSelected = 0;
    /// The first-run language selection panel (menu only).
    engine::Ref<engine::SceneObject> languageSelectPanel;
    /// The language in use: 1 English, any other value Georgian. Texts built at run time
    /// read it.
    int language = 0;

    static void Describe(engine::Describer<LanguageManager>& d);

    void OnStart() override;

    /// Shows the selection panel if no language has been chosen yet.
    void ChooseLanguage();
    /// Stores `lan` as the language (1 English, other values Georgian) and reloads the scene.
    void SelectLanguage(int lan);
    /// Applies the stored language to the texts found at the start again.
    void ChangeLanguage();

  private:
    void ApplyStoredLanguage();
};

}  // namespace game
