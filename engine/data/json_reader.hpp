#pragma once

// The one way the game reads JSON text: scenes, templates, settings, input scripts and
// records, animation graphs, controls, services, music and sounds all come through here, so
// that no file, however it is made, can take the program down while it is read or reported.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// How deep arrays and objects may nest in any JSON text. The library copies, compares and
/// prints values recursively, so a deeper tree could overflow the stack; the parser refuses
/// it before building it. The game's own files nest at most 19 deep, and objects nested
/// kMaxObjectDepth deep through "children" take twice that.
inline constexpr int kMaxJsonDepth = 512;
/// The largest JSON file read (16 MiB, as for settings): a long recorded run is a few MiB,
/// the largest of the game's own files under 100 KiB.
inline constexpr std::size_t kMaxJsonFileBytes = 16u << 20;
/// The most characters of a value (or of the text a parser error points at) an error line
/// quotes.
inline constexpr std::size_t kMaxQuotedChars = 80;

/// Parses `text`. Throws LoadError "<source>: not valid JSON (<why>)" for text that is not
/// JSON, holds a number too large for it, or nests deeper than kMaxJsonDepth.
nlohmann::json ParseJson(std::string_view text, const std::string& source);

/// Reads and parses a file of at most `maxBytes` (a FIFO or device is refused, never read).
/// Throws LoadError naming the file on any error.
nlohmann::json ReadJsonFile(const std::filesystem::path& path,
                            std::size_t maxBytes = kMaxJsonFileBytes);

/// `value` as JSON text for an error line, cut after kMaxQuotedChars characters ("...").
std::string QuoteJson(const nlohmann::json& value);

/// `text` cut after kMaxQuotedChars characters ("..."), never inside a UTF-8 character.
std::string ShortQuote(std::string_view text);

}  // namespace engine
