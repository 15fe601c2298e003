/*
 * Finds a font file through fontconfig's process-wide configuration, which FcInit() loads and the
 * null configuration arguments below refer to. The pattern and the match are released by hand, so
 * each return has to come after the release of whatever exists by then.
 */
#include "engine/platform/sdl/font_locator.hpp"

#include <fontconfig/fontconfig.h>

namespace engine {

std::optional<std::filesystem::path> FindFontFile(std::string_view family,
                                                  std::string* matchedFamily) {
    if (!FcInit()) return std::nullopt;
    std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The match is a separate object, so the pattern can go before the null check and that return
    // leaks nothing.
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> path;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    FcChar8* found = nullptr;
    if (matchedFamily && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        found) {
        *matchedFamily = reinterpret_cast<const char*>(found);
    }
    // Both strings point into the match; they have been copied by now and must not be read after
    // this.
    FcPatternDestroy(match);
    return path;
}

}  // namespace engine
