/*
 * Turns a family name into a font path with a single fontconfig query: parse the name, apply the
 * substitutions, take the best match and copy its strings out. Each fontconfig object sits in a
 * unique_ptr, so every early return releases what was made before it.
 */
#include "engine/platform/font_locator.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

std::optional<std::filesystem::path> FindFontFile(std::string_view family,
                                                  std::string* matchedFamily) {
    // A configuration of our own, released when done: the process keeps no fontconfig state.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 FcConfigDestroy);
    if (!config) return std::nullopt;
    std::string name(family);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), FcPatternDestroy);
    if (!pattern) return std::nullopt;
    // FcFontMatch expects a pattern that both substitutions have filled in, first the
    // configuration's rules (aliases among them) and then the defaults for properties still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> path;
    // The string belongs to the match, so it is copied into the path before the match is released.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file) {
        path = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    FcChar8* found = nullptr;
    if (matchedFamily && FcPatternGetString(match.get(), FC_FAMILY, 0, &found) == FcResultMatch &&
        found) {
        *matchedFamily = reinterpret_cast<const char*>(found);
    }
    return path;
}

}  // namespace engine
