#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/load_error.hpp"
#include "engine/data/sprite_sheet.hpp"

namespace engine {

// Sprite sheets are stored as text (assets/sprites/*.txt, described in
// assets/sprites/FORMAT.md):
//
//   # a comment line
//   sprite hero_run        name (default: the file name without .txt)
//   ppu 16                 pixels per world unit (default 16)
//   pivot 0.5 0            normalised, x from the left, y from the bottom (default 0.5 0)
//   fps 10                 playback hint (default 8; 0 = a still picture)
//   loop no                playback hint, yes or no (default yes)
//   point muzzle 1 0.6     a named spot, same coordinates as the pivot
//   palette
//     . transparent
//     k #1b1b1b            #rrggbb or #rrggbbaa
//   frame
//     ..kkk..              one character per pixel, top row first
//   frame
//     ...
//
// Keywords start in the first column; palette entries and pixel rows are indented. A palette
// character is any visible ASCII character except '#'. Every frame has the size of the first.

/// The largest frame side, pixels, and the most frames a sheet may hold.
inline constexpr int kMaxSpriteSide = 4096;
/// Fewest pixels per world unit: at 0.1 a 16-pixel sprite already spans 160 units, and smaller
/// values only make sizes the renderer cannot hold.
inline constexpr float kMinPixelsPerUnit = 0.1f;
inline constexpr int kMaxSpriteFrames = 1024;
/// The largest sprite file LoadSpriteSheet reads, bytes.
inline constexpr std::size_t kMaxSpriteFileBytes = 16u << 20;

/// Parses sprite text. `nameForErrors` starts every error message ("x.txt:12: ...") and gives
/// the default sheet name. Throws LoadError on any malformed input.
SpriteSheet ParseSpriteSheet(std::string_view text, std::string_view nameForErrors);

/// Reads and parses a sprite file; errors name `path` as given. Throws LoadError.
SpriteSheet LoadSpriteSheet(const std::filesystem::path& path);

}  // namespace engine
