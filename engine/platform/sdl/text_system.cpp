#include "engine/platform/sdl/text_system.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/font_locator.hpp"
#include "engine/render/utf8.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/ui/georgian.hpp"

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
// Each pixel size holds an open FreeType face; sizes past this many are let go together.
constexpr std::size_t kMaxOpenSizes = 24;
// Strings are cheap to lay out again from cached glyphs: past this many, start over.
constexpr std::size_t kMaxLayouts = 4096;
constexpr std::size_t kMaxTextBytes = 4096;
// Larger than any font file of a desktop (DejaVu Sans is 0.7 MiB, a CJK font some 20 MiB).
constexpr std::size_t kMaxFontBytes = 64u << 20;

bool IsShownCodePoint(char32_t cp) {
    return cp >= 0x20 && cp != 0x7F;
}

// The pen's walk along shown text, kerning each pair as it is drawn: `place(cp, pen)` is
// called for each shown code point and returns how far the pen then moves; `endLine(pen)` is
// called at each line break and once at the end, with the line's width.
template <class Place, class EndLine>
void WalkPen(TTF_Font* font, const std::u32string& codePoints, Place&& place, EndLine&& endLine) {
    int pen = 0;
    char32_t previous = 0;
    for (char32_t cp : codePoints) {
        if (cp == U'\n') {
            endLine(pen);
            pen = 0;
            previous = 0;
            continue;
        }
        if (!IsShownCodePoint(cp)) continue;
        if (previous) {
            pen += TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous),
                                                  static_cast<Uint32>(cp));
        }
        previous = cp;
        pen += place(cp, pen);
    }
    endLine(pen);
}

}  // namespace

// An open face with the glyphs rendered from it. Map entries keep their addresses while the map
// grows, so GlyphFor can return pointers into it.
struct TextSystem::Font {
    TTF_Font* font = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

std::unique_ptr<TextSystem> TextSystem::Open(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<TextSystem> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::string family;
    std::optional<std::filesystem::path> file = FindFontFile(kFamily, &family);
    if (!file) return fail("fontconfig found no font for " + std::string(kFamily));
    if (family != kFamily) {
        Log("Text: " + std::string(kFamily) + " is not installed; using " + family);
    }
    std::unique_ptr<TextSystem> text(new TextSystem());
    text->fontFile_ = *file;
    // In one read: byte by byte through a stream iterator took longer than opening the font.
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(*file, kMaxFontBytes);
    if (!bytes || bytes->empty()) return fail("cannot read the font file " + file->string());
    text->fontBytes_ = std::move(*bytes);
    if (TTF_Init() != 0) return fail(std::string("TTF_Init failed: ") + TTF_GetError());
    text->ttfStarted_ = true;
    if (!text->FontAt(32).font) return fail("cannot open the font file " + file->string());
    return text;
}

TextSystem::~TextSystem() {
    // Faces must be closed before TTF_Quit, and while fontBytes_, which they read from, still
    // exists.
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

std::string TextSystem::Shown(std::string_view text, FontFace face) {
    return face == FontFace::Georgian ? TransliterateGeorgian(text) : std::string(text);
}

TextSystem::Font& TextSystem::FontAt(int pixelSize) {
    // Layout clamps the same way before it builds its key, so sizes 1 and 4 share both a face and
    // a layout.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return *it->second;
    // Clearing destroys every Font, so a Font reference or Glyph pointer from an earlier call must
    // not be held across this one.
    if (fonts_.size() >= kMaxOpenSizes) {
        // Glyph places live in the fonts' tables: the layouts that used them go too.
        fonts_.clear();
        layouts_.clear();
    }
    auto font = std::make_unique<Font>();
    // SDL reads straight from fontBytes_ without copying, so that vector must not change while a
    // face is open. The 1 below makes SDL_ttf close the stream together with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    font->font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font->font) TTF_SetFontHinting(font->font, TTF_HINTING_LIGHT);
    // A face that failed to open is stored too, with a null font, which is why callers test
    // font.font.
    return *fonts_.emplace(pixelSize, std::move(font)).first->second;
}

std::vector<char32_t> TextSystem::MissingGlyphs(std::string_view text, FontFace face) {
    std::vector<char32_t> missing;
    Font& font = FontAt(32);
    // An empty result therefore also comes back when the font could not be opened.
    if (!font.font) return missing;
    for (char32_t cp : DecodeUtf8(Shown(text, face))) {
        if (!IsShownCodePoint(cp)) continue;
        if (TTF_GlyphIsProvided32(font.font, static_cast<Uint32>(cp))) continue;
        if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

// Returns the cached glyph or renders it, measures its ink and stores the picture. Null means only
// that the store has no room; a glyph that cannot be rendered is remembered with its advance
// alone.
const TextSystem::Glyph* TextSystem::GlyphFor(Font& font, char32_t cp, GlyphStore& store) {
    if (auto it = font.glyphs.find(cp); it != font.glyphs.end()) return &it->second;
    // Tested after the lookup, so glyphs that already have a place are still found while the store
    // is full.
    if (storeFull_) return nullptr;  // no room until the pages are cleared
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    const auto code = static_cast<Uint32>(cp);
    if (TTF_GlyphMetrics32(font.font, code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        glyph.advance = advance;
    }
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font.font, code, SDL_Color{255, 255, 255, 255});
    // Blended glyphs come as ARGB8888 already; the conversion only guards the assumption.
    SDL_Surface* surface = rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888
                               ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                               : rendered;
    // After a conversion the first surface is no longer needed; without one both pointers are the
    // same surface, which is freed further down.
    if (surface != rendered) SDL_FreeSurface(rendered);
    if (surface) {
        // The surface is one line tall with the pen at column max(0, -minx); keep only the
        // rows and columns that have ink.
        const int penColumn = std::max(0, -minx);
        // The box starts inside out, so a glyph without ink, such as a space, leaves x1 below x0
        // and takes no room in the store.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        SDL_LockSurface(surface);
        auto alphaAt = [&](int x, int y) {
            const auto* row =
                static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch;
            // ARGB8888 is a packed 32-bit value with alpha in its top byte, so the shift works in
            // either byte order: 0x80FFFFFF gives 0x80.
            return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
        };
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (alphaAt(x, y) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x1 >= x0 && y1 >= y0) {
            Image image(x1 - x0 + 1, y1 - y0 + 1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    image.At(x - x0, y - y0) = PackRgba(255, 255, 255, alphaAt(x, y));
                }
            }
            std::optional<GlyphPlace> place = store.Store(image);
            if (!place) {
                storeFull_ = true;
                SDL_UnlockSurface(surface);
                SDL_FreeSurface(surface);
                return nullptr;  // no room this frame: neither drawn nor remembered
            }
            glyph.drawn = true;
            glyph.place = *place;
            glyph.width = image.width;
            glyph.height = image.height;
            // With minx -2 the pen is at column 2; ink in columns 0 to 7 then gives width 8 and
            // left -2, so the glyph starts two pixels before the pen.
            glyph.left = x0 - penColumn;
            glyph.top = y0;
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    return &font.glyphs.emplace(cp, glyph).first->second;
}

const TextLayout& TextSystem::Layout(std::string_view text, FontFace face, int pixelSize,
                                     GlyphStore& store) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    text = text.substr(0, kMaxTextBytes);
    std::string key;
    key.reserve(text.size() + 8);
    key += static_cast<char>(face);
    key += std::to_string(pixelSize);
    key += '|';
    key += text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;

    Font& font = FontAt(pixelSize);
    TextLayout layout;
    bool complete = true;
    if (font.font) {
        layout.lineSkip = TTF_FontLineSkip(font.font);
        int line = 0;
        WalkPen(
            font.font, DecodeUtf8(Shown(text, face)),
            [&](char32_t cp, int pen) {
                const Glyph* glyph = GlyphFor(font, cp, store);
                if (!glyph) {
                    complete = false;
                    return 0;
                }
                if (glyph->drawn) {
                    layout.glyphs.push_back({glyph->place, glyph->width, glyph->height,
                                             pen + glyph->left, glyph->top, line});
                }
                return glyph->advance;
            },
            [&](int width) {
                layout.lineWidths.push_back(width);
                ++line;
            });
        layout.height = static_cast<int>(layout.lineWidths.size()) * layout.lineSkip;
    }
    if (!complete) {
        scratch_ = std::move(layout);
        return scratch_;
    }
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    return layouts_.emplace(std::move(key), std::move(layout)).first->second;
}

Vec2 TextSystem::Measure(std::string_view text, FontFace face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    Font& font = FontAt(pixelSize);
    if (!font.font) return {};
    // The same walk as Layout's, by advances alone.
    int widest = 0;
    int lines = 0;
    WalkPen(
        font.font, DecodeUtf8(Shown(text.substr(0, kMaxTextBytes), face)),
        [&](char32_t cp, int) {
            int advance = 0;
            const bool known = TTF_GlyphMetrics32(font.font, static_cast<Uint32>(cp), nullptr,
                                                  nullptr, nullptr, nullptr, &advance) == 0;
            return known ? advance : 0;
        },
        [&](int width) {
            widest = std::max(widest, width);
            ++lines;
        });
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font.font))};
}

void TextSystem::ForgetPlacements() {
    storeFull_ = false;
    layouts_.clear();
    // Only the glyph tables are emptied; the faces stay open and render again on demand.
    for (auto& [size, font] : fonts_) font->glyphs.clear();
}

}  // namespace engine
