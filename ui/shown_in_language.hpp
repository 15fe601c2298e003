#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

/// The language the language manager applies: the stored choice, English (1) until one has
/// been chosen. Unlike the manager's own field it is right before the manager has started.
int StoredLanguage(engine::Runtime& runtime);

/// Shows or hides `panel`. A panel that comes into view (it was hidden) shows the texts
/// tagged with the chosen language inside it and hides those of the other: the language
/// manager sorts only the texts in view at its start, and a panel hidden before that (by a
/// component that started first) would otherwise show both languages at once.
void ShowInChosenLanguage(const engine::Ref<engine::SceneObject>& panel, bool shown,
                          engine::Runtime& runtime);

/// Shows the texts tagged with the chosen language below `root` and hides the other's.
void SortLanguageTexts(engine::SceneObject& root, bool english);

}  // namespace game
