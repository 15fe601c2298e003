#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/image.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

/// Where a renderer keeps a glyph picture it was given.
struct GlyphPlace {
    int page = 0;  ///< texture page index
    int x = 0;     ///< left column on the page, pixels
    int y = 0;     ///< top row on the page, pixels
};

/// The renderer's side of glyph caching: it copies each new glyph onto one of its pages.
class GlyphStore {
  public:
    virtual ~GlyphStore() = default;
    /// Keeps `glyph` (white, coverage in alpha); nullopt when there is no room this frame.
    virtual std::optional<GlyphPlace> Store(const Image& glyph) = 0;
};

/// One glyph of a laid-out text, in output pixels relative to its line's start and the
/// block's top.
struct PlacedGlyph {
    GlyphPlace place;
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    int left = 0;    ///< from the line's left end
    int top = 0;     ///< from the line's top
    int line = 0;    ///< 0 for the first line
};

/// A text laid out at one pixel size: its glyphs and line widths, ready to be placed.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<int> lineWidths;  ///< pixels, one per line
    int lineSkip = 0;             ///< pixels from one line's top to the next
    int height = 0;               ///< pixels of the whole block
};

/// Text through SDL_ttf in DejaVu Sans (found by fontconfig), for both faces: the Georgian
/// face shows Latin-letter Georgian as Georgian letters. Glyphs are rendered once per pixel
/// size and kept on the renderer's pages; laid-out strings are cached by text, face and size.
class TextSystem {
  public:
    /// Finds and opens the font; nullptr with `error` set when that fails.
    static std::unique_ptr<TextSystem> Open(std::string* error = nullptr);
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    /// The font file in use.
    const std::filesystem::path& FontFile() const { return fontFile_; }
    /// The code points of `text`, as shown in `face`, that the font has no glyph for (line
    /// breaks and other control characters excepted), each listed once.
    std::vector<char32_t> MissingGlyphs(std::string_view text, FontFace face);
    /// `text` as it is drawn in `face` (UTF-8).
    static std::string Shown(std::string_view text, FontFace face);

    /// `text` laid out at `pixelSize` (the font's em in output pixels, 4..400). Glyphs that
    /// `store` has no room for are left out, and such a layout is not kept. The reference
    /// stays valid until the next call.
    const TextLayout& Layout(std::string_view text, FontFace face, int pixelSize,
                             GlyphStore& store);
    /// The size `text` is drawn at by Layout at `pixelSize`: its widest line's advance and the
    /// height of all its lines, in pixels. Renders and keeps no glyph.
    Vec2 Measure(std::string_view text, FontFace face, int pixelSize);
    /// Forgets every glyph placement and layout (the renderer's pages were reset).
    void ForgetPlacements();
    /// Layouts held now.
    std::size_t CachedLayouts() const { return layouts_.size(); }

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 400;

  private:
    struct Glyph {
        bool drawn = false;  // has visible pixels and a place
        GlyphPlace place;
        int width = 0;
        int height = 0;
        int left = 0;  // from the pen position
        int top = 0;   // from the line's top
        int advance = 0;
    };
    struct Font;

    TextSystem() = default;
    Font& FontAt(int pixelSize);
    const Glyph* GlyphFor(Font& font, char32_t cp, GlyphStore& store);

    std::filesystem::path fontFile_;
    std::vector<unsigned char> fontBytes_;
    std::map<int, std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, TextLayout> layouts_;
    TextLayout scratch_;
    bool ttfStarted_ = false;
    bool storeFull_ = false;  // the store refused a glyph since the last ForgetPlacements
};

}  // namespace engine
