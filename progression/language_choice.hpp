#pragma once

#include "engine/core/runtime.hpp"

namespace game {

/// The interface language as the settings store keeps it: 1 English, any other value
/// Georgian; English until a language has been chosen. The language manager shows the texts
/// of the same choice at each scene start, so texts built at run time agree with them.
inline int StoredLanguage(engine::Runtime& runtime) {
    return runtime.Settings().GetInt("Language", 1);
}

inline constexpr int kEnglish = 1;

}  // namespace game
