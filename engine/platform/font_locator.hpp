#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The font file for `family` ("DejaVu Sans"): on the desktop the one fontconfig picks, in
/// the browser the copy packed into the page's data file. Nullopt when there is no file at all.
/// `matchedFamily` receives the family of the file found, which may be a substitute when the wanted
/// one is not installed.
std::optional<std::filesystem::path> FindFontFile(std::string_view family,
                                                  std::string* matchedFamily = nullptr);

}  // namespace engine
