#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The font file fontconfig picks for `family` ("DejaVu Sans"); nullopt when fontconfig
/// finds no file at all. `matchedFamily` receives the family of the file found, which may
/// be a substitute when the wanted one is not installed.
std::optional<std::filesystem::path> FindFontFile(std::string_view family,
                                                  std::string* matchedFamily = nullptr);

}  // namespace engine
