#include "engine/platform/font_locator.hpp"

#include <system_error>

namespace engine {

// scripts/build-web packs DejaVu Sans at this path of the page's file system; the browser
// has no fontconfig, and the game asks for no other family.
constexpr const char* kPackedFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kPackedFamily = "DejaVu Sans";

std::optional<std::filesystem::path> FindFontFile(std::string_view /*family*/,
                                                  std::string* matchedFamily) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kPackedFont, ec)) return std::nullopt;
    if (matchedFamily) *matchedFamily = kPackedFamily;
    return std::filesystem::path(kPackedFont);
}

}  // namespace engine
