#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "ui/language_manager.hpp"

namespace game {

inline constexpr int kEnglish = 1;

/// The interface language for texts built at run time: the scene's language manager's
/// (1 English, any other value Georgian); where a scene has none, the stored choice, which
/// is what a manager would apply (English until a language has been chosen).
inline int CurrentLanguage(const engine::Ref<LanguageManager>& manager, engine::Runtime& runtime) {
    if (manager) return manager->language;
    return runtime.Settings().GetInt("Language", kEnglish);
}

}  // namespace game
