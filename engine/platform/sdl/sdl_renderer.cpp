/*
 * Turns a frame's draw list into textured quads and sends them out in batches, through SDL or
 * straight into a software surface. Draw loads the sheets the list names, lets SyncPages bring the
 * texture pages up to date, and has the items append their quads through AddQuad. MakeBatches then
 * groups neighbouring quads by page, and Submit rasterises the batches or issues geometry calls.
 * Rects and lines sample a white patch on a sprite page, while laying out text can call back into
 * Store to place new glyphs. View, vertices and quads are kept in members between these steps, so
 * their order matters.
 */
#include "engine/platform/sdl/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"

namespace engine {
namespace {

// Added on both sides of the centre, so a line is 2 pixels wide at any zoom.
constexpr float kLineHalfWidth = 1.0f;  // output pixels

// Clamped before narrowing, since a value above 1 would not fit in 8 bits. 0.6 becomes 153.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Alpha goes in the top byte, as SDL_PIXELFORMAT_ARGB8888 and the masks checked in Rasterize
// expect: opaque red is 0xFFFF0000. The channels are widened first so that shifting alpha by 24
// stays unsigned.
std::uint32_t ToArgb(Rgba pixel) {
    RgbaChannels c = UnpackRgba(pixel);
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           std::uint32_t{c.b};
}

// Uploads part of an image to a texture in its ARGB8888 format.
void Upload(SDL_Texture* texture, const Image& image, int x, int y) {
    if (image.width <= 0 || image.height <= 0) return;
    std::vector<std::uint32_t> argb(image.rgba.size());
    std::transform(image.rgba.begin(), image.rgba.end(), argb.begin(), ToArgb);
    SDL_Rect rect{x, y, image.width, image.height};
    SDL_UpdateTexture(texture, &rect, argb.data(), image.width * 4);
}

// The same into a page's CPU copy (kPageSide pixels a row).
void Copy(std::vector<std::uint32_t>& page, const Image& image, int x, int y) {
    // A page has a CPU copy only when there is a software target, so without one this does
    // nothing.
    if (page.empty()) return;
    for (int row = 0; row < image.height; ++row) {
        const Rgba* from = image.rgba.data() + static_cast<std::ptrdiff_t>(row) * image.width;
        // The row stride is the page's, not the image's: x = 10, y = 2 starts at element 2 * 1024
        // + 10 = 2058. Nothing is clipped here, so the caller must pass a spot where the whole
        // image fits.
        std::uint32_t* to =
            page.data() + static_cast<std::ptrdiff_t>(y + row) * SdlRenderer::kPageSide + x;
        std::transform(from, from + image.width, to, ToArgb);
    }
}

// Tells whether the mapping keeps horizontal edges horizontal and vertical ones vertical, which
// decides if corners may be rounded to pixels. The tolerance is relative to the size of the terms,
// so zoom does not change the answer. Mirroring passes; a quarter turn does not, as it lives
// entirely in b and c.
bool AxisAligned(const Affine2D& m) {
    const float scale = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d);
    return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale;
}

}  // namespace

// Position takes 8 bytes, colour 4 and texture coordinates 8, which makes 20. Submit casts our
// vertices to SDL_Vertex on the strength of this layout.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
                  offsetof(SDL_Vertex, tex_coord) == 12,
              "the renderer's vertex mirrors SDL_Vertex");

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextSystem* text,
                         SoftwareTarget target)
    : renderer_(renderer), sprites_(&sprites), text_(text), target_(std::move(target)) {
    SDL_RendererInfo info;
    // If the query fails, opaqueCopies_ stays false and opaque sprites are blended like the rest.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        opaqueCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// SDL_DestroyRenderer also frees its renderer's textures, so this object has to be destroyed
// before the SDL renderer it draws through.
SdlRenderer::~SdlRenderer() {
    DropPages();
}

// Glyph places handed out earlier point into these pages, so a caller that goes on drawing must
// also make the text system forget them, as SyncPages does.
void SdlRenderer::DropPages() {
    for (Page& page : pages_) {
        if (page.texture) SDL_DestroyTexture(page.texture);
        if (page.opaque) SDL_DestroyTexture(page.opaque);
    }
    pages_.clear();
}

// Returns the new page's index, or -1 if its main texture could not be made, in which case nothing
// is added. The sprite image goes in at (0, 0), so atlas coordinates are page coordinates
// unchanged.
int SdlRenderer::AddPage(const Image* sprites) {
    auto make = [&](SDL_BlendMode blend) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
        if (!texture) {
            Log(std::string("Renderer: cannot make a texture page: ") + SDL_GetError());
            return texture;
        }
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        // A new static texture has undefined contents, so it is filled with transparent pixels
        // first.
        std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSide) * kPageSide, 0);
        SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSide * 4);
        if (sprites) Upload(texture, *sprites, 0, 0);
        return texture;
    };
    Page page;
    page.texture = make(SDL_BLENDMODE_BLEND);
    if (!page.texture) return -1;
    // Failure here is tolerated: AddQuad sees the null texture and leaves the page's quads
    // blended.
    if (sprites && opaqueCopies_) page.opaque = make(SDL_BLENDMODE_NONE);
    if (target_) {
        // Costs 1024 * 1024 * 4 bytes, 4 MiB a page, so it is made only when a software target can
        // use it.
        page.pixels.assign(static_cast<std::size_t>(kPageSide) * kPageSide, 0);
        if (sprites) Copy(page.pixels, *sprites, 0, 0);
    }
    const int spriteRows = sprites ? sprites->height : 0;
    // Glyphs take the rows the sprites leave free, if that is a useful strip.
    const int top = spriteRows > 0 ? spriteRows + 2 : 0;
    // Sprites 900 rows high put the top at 902 and leave 122 rows, enough for glyphs. At 960 rows
    // only 62 are left, and the page takes none.
    page.hasGlyphRoom = kPageSide - top >= 64;
    if (page.hasGlyphRoom) page.glyphs = ShelfAllocator(0, top, kPageSide, kPageSide - top, 1);
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

void SdlRenderer::SyncPages() {
    const std::vector<Image>& images = sprites_->Pages();
    // A new generation means the regions may lie elsewhere, so every page is rebuilt, glyph pages
    // included.
    if (generation_ != sprites_->Generation()) {
        DropPages();
        for (const Image& image : images) AddPage(&image);
        // Pages below this index hold sprites; those Store adds later come after them and count
        // against kMaxGlyphPages.
        spritePages_ = static_cast<int>(pages_.size());
        generation_ = sprites_->Generation();
        if (text_) text_->ForgetPlacements();
        flushGlyphs_ = false;

        AtlasEntry white = sprites_->WhiteRegion();
        // Needed by AddRect and AddLine, which draw with the white patch tinted by their colour.
        whitePage_ = white.page;
        // The inner texels of the white square: no sampling ever reaches its border.
        const float u0 = (static_cast<float>(white.x) + 1) / kPageSide;
        const float v0 = (static_cast<float>(white.y) + 1) / kPageSide;
        const float u1 = (static_cast<float>(white.x + white.width) - 1) / kPageSide;
        const float v1 = (static_cast<float>(white.y + white.height) - 1) / kPageSide;
        // Same corner order as the quads: bottom left, bottom right, top right, top left. Texture
        // rows run downwards, so the bottom corners take the larger v.
        whiteUv_[0] = {u0, v1};
        whiteUv_[1] = {u1, v1};
        whiteUv_[2] = {u1, v0};
        whiteUv_[3] = {u0, v0};
    }
    // This waits for the start of a frame because quads already built still refer to the old glyph
    // places; reusing that space midway would change the text they show.
    if (flushGlyphs_) {
        // Some glyph found no room last frame: start the glyph areas afresh.
        for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
            pages_[static_cast<std::size_t>(i)].glyphs.Reset();
        }
        if (text_) text_->ForgetPlacements();
        flushGlyphs_ = false;
    }
}

// Reached from AddText, which passes this object to the text layout. Pages are tried from the
// first on, so glyphs land beside the sprites where possible and share their batches. With no room
// anywhere it returns nothing and asks SyncPages to empty the glyph areas before the next frame.
std::optional<GlyphPlace> SdlRenderer::Store(const Image& glyph) {
    for (int i = 0;; ++i) {
        if (i == static_cast<int>(pages_.size())) {
            // With 2 sprite pages, indices 2, 3 and 4 may be added for glyphs; at 5 the search
            // gives up.
            if (i - spritePages_ >= kMaxGlyphPages || AddPage(nullptr) < 0) break;
        }
        // Taken after AddPage, which may move the pages in memory.
        Page& page = pages_[static_cast<std::size_t>(i)];
        if (!page.hasGlyphRoom) continue;
        if (auto spot = page.glyphs.Allocate(glyph.width, glyph.height)) {
            Upload(page.texture, glyph, spot->x, spot->y);
            Copy(page.pixels, glyph, spot->x, spot->y);
            return GlyphPlace{i, spot->x, spot->y};
        }
    }
    flushGlyphs_ = true;
    return std::nullopt;
}

// The common end of every item. Corners and uv must run in the same order, in output pixels and
// page fractions. A quad that passes the checks adds exactly four vertices and one Quad, which
// keeps quad q's vertices at 4 * q for MakeBatches and Submit.
void SdlRenderer::AddQuad(int page, const Vec2 corners[4], const Vec2 uv[4], Color color,
                          bool opaque) {
    // A broken transform (a zero scale inverted, NaN from game code) draws nothing rather
    // than handing SDL coordinates it cannot round.
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
    }
    // Off the view entirely: nothing to rasterise.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
    }
    // Touching an edge counts as outside: in a view starting at x = 0, a quad whose right edge is
    // at 0 is dropped. So is one without width or height.
    if (maxX <= static_cast<float>(view_.x) || minX >= static_cast<float>(view_.x + view_.width) ||
        maxY <= static_cast<float>(view_.y) || minY >= static_cast<float>(view_.y + view_.height) ||
        maxX - minX <= 0 || maxY - minY <= 0) {
        return;
    }
    const std::uint8_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b),
                       a = Channel(color.a);
    if (a == 0) return;
    // Copying without blending is right only if the frame is opaque, the tint does not fade it,
    // and the page has a copy for it.
    opaque = opaque && a == 255 && pages_[static_cast<std::size_t>(page)].opaque;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, r, g, b, a, uv[i].x, uv[i].y});
    }
    // The area is that of the bounding box, so a turned quad counts for more than it covers. It
    // only weighs the choice in MakeBatches.
    quads_.push_back({page, opaque, (maxX - minX) * (maxY - minY)});
}

// Joins only neighbours and never reorders quads, because later ones must stay on top of earlier
// ones.
void SdlRenderer::MakeBatches() {
    batches_.clear();
    std::size_t i = 0;
    while (i < quads_.size()) {
        // A run of quads of one page that agree on being opaque.
        std::size_t end = i + 1;
        float area = quads_[i].area;
        while (end < quads_.size() && quads_[end].page == quads_[i].page &&
               quads_[end].opaque == quads_[i].opaque) {
            area += quads_[end].area;
            ++end;
        }
        // Small opaque runs among blended quads are blended too (the same pixels result):
        // splitting the batch for them would cost more than it saves.
        const bool opaque = quads_[i].opaque && area >= kOpaqueRunArea;
        const int page = quads_[i].page;
        // A small opaque run that became blended can now match the batch before it. Runs of 10
        // blended, 2 opaque and 5 blended quads on one page end as a single batch of 17.
        if (!batches_.empty() && batches_.back().page == page && batches_.back().opaque == opaque) {
            batches_.back().quadCount += static_cast<int>(end - i);
        } else {
            batches_.push_back({page, opaque, static_cast<int>(i), static_cast<int>(end - i)});
        }
        i = end;
    }
    // Split along the bottom-right to top-left diagonal: SDL's software renderer then sees
    // an axis-aligned quad as one rectangle copy instead of two rasterised triangles.
    for (std::size_t q = indices_.size() / 6; q < quads_.size(); ++q) {
        const int base = static_cast<int>(q) * 4;
        for (int k : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + k);
    }
}

// Places the trimmed part of a frame where it would sit in the full frame, so trimming does not
// shift the sprite about its pivot.
void SdlRenderer::AddSprite(const DrawItem& item, const Affine2D& toOutput) {
    const SpriteItem& sprite = item.sprite;
    SpriteFrameRef ref = sprites_->Frame(sprite.sheet, sprite.frame);
    const SpriteSheet& sheet = *ref.sheet;
    const AtlasEntry& region = ref.region;
    // Skips frames that are wholly trimmed away and regions on a page that was not made.
    if (region.page >= spritePages_ || ref.trim.width == 0 || ref.trim.height == 0) return;
    float width = static_cast<float>(sheet.frameWidth) / sheet.pixelsPerUnit;
    float height = static_cast<float>(sheet.frameHeight) / sheet.pixelsPerUnit;
    // Only screen items can override the size or be sliced. In the world the size comes from the
    // sheet: 32 pixels at 16 pixels per unit are 2 units.
    if (item.space == DrawSpace::Screen && (sprite.size.x != 0 || sprite.size.y != 0)) {
        width = sprite.size.x;
        height = sprite.size.y;
        if (sprite.sliceBorder > 0) {
            AddSlicedSprite(item, ref, toOutput * sprite.transform);
            return;
        }
    }
    // The kept part of the frame, as fractions of the frame from its bottom-left corner.
    const float fw = static_cast<float>(sheet.frameWidth),
                fh = static_cast<float>(sheet.frameHeight);
    // In a 32 x 32 frame with left 8, top 4, width 16 and height 20 kept, this gives left 0.25,
    // right 0.75, bottom 0.25 and top 0.875. With width 2 and pivot 0.5, x then runs from -0.5 to
    // 0.5.
    const float left = static_cast<float>(ref.trim.left) / fw;
    const float right = static_cast<float>(ref.trim.left + ref.trim.width) / fw;
    const float bottom = 1 - static_cast<float>(ref.trim.top + ref.trim.height) / fh;
    const float top = 1 - static_cast<float>(ref.trim.top) / fh;
    const float x0 = (left - sheet.pivot.x) * width, x1 = (right - sheet.pivot.x) * width;
    const float y0 = (bottom - sheet.pivot.y) * height, y1 = (top - sheet.pivot.y) * height;
    const Affine2D m = toOutput * sprite.transform;
    // Corners bottom left, bottom right, top right, top left (y up before the mapping).
    Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    // Turned sprites keep their exact corners, since rounding each one separately would bend the
    // shape.
    if (AxisAligned(m)) {
        // Whole pixels: neighbouring tiles meet without seams or overlaps.
        for (Vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
    }
    const float u0 = static_cast<float>(region.x) / kPageSide;
    const float u1 = static_cast<float>(region.x + region.width) / kPageSide;
    const float v0 = static_cast<float>(region.y) / kPageSide;  // top row of the frame
    const float v1 = static_cast<float>(region.y + region.height) / kPageSide;
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    AddQuad(region.page, corners, uv, sprite.tint, ref.opaque);
}

// Nine quads: the corners keep their pixel size, the edges stretch one way, the middle both.
// Cells are cut in frame pixels and clipped to the kept (trimmed) part of the frame.
void SdlRenderer::AddSlicedSprite(const DrawItem& item, const SpriteFrameRef& ref,
                                  const Affine2D& m) {
    const SpriteItem& sprite = item.sprite;
    const SpriteSheet& sheet = *ref.sheet;
    const AtlasEntry& region = ref.region;
    const float fw = static_cast<float>(sheet.frameWidth);
    const float fh = static_cast<float>(sheet.frameHeight);
    const float width = sprite.size.x, height = sprite.size.y;
    // Leaves at least one frame pixel for the middle: a border of 10 in a 16 pixel frame is cut to
    // floor(15 / 2) = 7.
    const float b =
        std::min(static_cast<float>(sprite.sliceBorder), std::floor((std::min(fw, fh) - 1) / 2));
    if (b <= 0 || width <= 0 || height <= 0) return;
    // Shrinks the corners when the target is too small for them. With width 20, border 8 and
    // slicePixel 2, px becomes 1.25 and the two corners of 10 meet.
    const float px = std::min({sprite.slicePixel, width / (2 * b), height / (2 * b)});
    // Cut points in frame pixels (x from the left, y from the bottom) and where they land.
    const float fx[4] = {0, b, fw - b, fw};
    // For a 32 pixel frame with border 8, px 2 and width 100, cuts at 0, 8, 24, 32 land at 0, 16,
    // 84, 100.
    const float ox[4] = {0, b * px, width - b * px, width};
    const float fy[4] = {0, b, fh - b, fh};
    const float oy[4] = {0, b * px, height - b * px, height};
    const float keptLeft = static_cast<float>(ref.trim.left);
    const float keptRight = keptLeft + static_cast<float>(ref.trim.width);
    const float keptTop = static_cast<float>(ref.trim.top);  // rows from the frame's top
    const float keptBottom = fh - keptTop - static_cast<float>(ref.trim.height);
    const float keptTopY = fh - keptTop;
    // Maps a frame position linearly within its cell: in the example above, 16 lies halfway
    // through the middle cell and lands at 50. It divides by the cell's size, so empty cells must
    // be skipped first, as the loops do.
    auto place = [](const float* f, const float* o, int cell, float p) {
        return o[cell] + (p - f[cell]) * (o[cell + 1] - o[cell]) / (f[cell + 1] - f[cell]);
    };
    const Vec2 origin{-sheet.pivot.x * width, -sheet.pivot.y * height};
    const bool aligned = AxisAligned(m);
    for (int row = 0; row < 3; ++row) {
        const float y0 = std::max(fy[row], keptBottom), y1 = std::min(fy[row + 1], keptTopY);
        if (y1 <= y0 || fy[row + 1] <= fy[row]) continue;
        for (int col = 0; col < 3; ++col) {
            const float x0 = std::max(fx[col], keptLeft), x1 = std::min(fx[col + 1], keptRight);
            if (x1 <= x0 || fx[col + 1] <= fx[col]) continue;
            const Vec2 lo = origin + Vec2{place(fx, ox, col, x0), place(fy, oy, row, y0)};
            const Vec2 hi = origin + Vec2{place(fx, ox, col, x1), place(fy, oy, row, y1)};
            Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi),
                               m.Apply({lo.x, hi.y})};
            if (aligned) {
                for (Vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
            }
            // The atlas holds only the kept part, so its offset is taken off: region.x 100,
            // keptLeft 4 and x0 8 give texel 104.
            const float u0 = (static_cast<float>(region.x) + x0 - keptLeft) / kPageSide;
            const float u1 = (static_cast<float>(region.x) + x1 - keptLeft) / kPageSide;
            // Atlas rows count from the kept part's top.
            const float vTop = (static_cast<float>(region.y) + (fh - y1) - keptTop) / kPageSide;
            const float vBottom = (static_cast<float>(region.y) + (fh - y0) - keptTop) / kPageSide;
            const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
            AddQuad(region.page, corners, uv, sprite.tint, ref.opaque);
        }
    }
}

// Maps just two opposite corners, which is enough because neither mapping used by Draw turns
// anything. The y axis may flip on the way; AddQuad sorts out the bounds, and the white texels
// look the same either way up.
void SdlRenderer::AddRect(const DrawItem& item, const Affine2D& toOutput) {
    const RectItem& rect = item.rect;
    Vec2 a = toOutput.Apply(rect.min);
    Vec2 b = toOutput.Apply(rect.max);
    a = {std::round(a.x), std::round(a.y)};
    b = {std::round(b.x), std::round(b.y)};
    // A side that rounds away draws nothing: 10.2 to 10.4 both become 10.
    if (a.x == b.x || a.y == b.y) return;
    const Vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    AddQuad(whitePage_, corners, whiteUv_, rect.color);
}

void SdlRenderer::AddLine(const DrawItem& item, const Affine2D& toOutput) {
    const Vec2 from = toOutput.Apply(item.line.from);
    const Vec2 to = toOutput.Apply(item.line.to);
    const Vec2 along = (to - from).Normalized();
    if (along == Vec2{}) return;
    // The direction turned by 90 degrees: (1, 0) gives (0, 1). It is applied after the mapping, so
    // the width is in output pixels.
    const Vec2 across = Vec2{-along.y, along.x} * kLineHalfWidth;
    const Vec2 corners[4] = {from - across, to - across, to + across, from + across};
    AddQuad(whitePage_, corners, whiteUv_, item.line.color);
}

// Lays the text out at its final pixel size and then places the glyphs unscaled. Layout may call
// Store, which can add pages while the list is being drawn.
void SdlRenderer::AddText(const DrawItem& item, const Affine2D& toOutput) {
    if (!text_) return;
    const TextItem& text = item.text;
    if (text.text.empty()) return;
    const float scale = std::fabs(toOutput.a);
    // Size 18 at a scale of 1.5 is laid out at 27 pixels.
    const long size = std::lround(text.size * scale);
    if (size < TextSystem::kMinPixelSize) return;
    const TextLayout& layout =
        text_->Layout(text.text, text.face, static_cast<int>(std::min<long>(size, 100000)), *this);
    const Vec2 anchor = toOutput.Apply(text.position);
    const int top = static_cast<int>(std::lround(anchor.y - static_cast<float>(layout.height) / 2));
    auto place = [&](float offset, Color color) {
        for (const PlacedGlyph& glyph : layout.glyphs) {
            const float lineWidth =
                static_cast<float>(layout.lineWidths[static_cast<std::size_t>(glyph.line)]);
            float start = anchor.x;
            if (text.align == TextAlign::Center) start -= lineWidth / 2;
            if (text.align == TextAlign::Right) start -= lineWidth;
            // The line's start is rounded and the other terms are whole, so each glyph texel
            // covers one output pixel; a fraction here would spoil the letters under nearest
            // sampling.
            const float x = std::round(start) + static_cast<float>(glyph.left) + offset;
            const float y =
                static_cast<float>(top + glyph.line * layout.lineSkip + glyph.top) + offset;
            const float w = static_cast<float>(glyph.width), h = static_cast<float>(glyph.height);
            const Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
            const float u0 = static_cast<float>(glyph.place.x) / kPageSide;
            const float v0 = static_cast<float>(glyph.place.y) / kPageSide;
            const float u1 = static_cast<float>(glyph.place.x + glyph.width) / kPageSide;
            const float v1 = static_cast<float>(glyph.place.y + glyph.height) / kPageSide;
            const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            AddQuad(glyph.place.page, corners, uv, color);
        }
    };
    // Labels in the world stand over busy scenery: a soft shadow keeps them readable.
    if (item.space == DrawSpace::World) {
        // Whole pixels and at least one: size 18 gives 1, size 40 gives round(2.5) = 3. The shadow
        // is placed first to lie under the text, and its alpha follows the text's, so both fade
        // together.
        const float offset = std::max(1.0f, std::round(static_cast<float>(size) / 16));
        place(offset, {0.1f, 0.05f, 0.05f, 0.6f * text.color.a});
    }
    place(0, text.color);
}

namespace {

double Seconds() {
    // The counter's frequency is fixed while the program runs, so it is asked for once.
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

void SdlRenderer::Draw(const DrawList& list, const WorldView& world, const ViewRect& view) {
    const double start = Seconds();
    // Set before any item is added, because AddQuad drops quads outside it.
    view_ = view;
    vertices_.clear();
    quads_.clear();

    // Sheets first seen this frame are loaded before anything is placed, so the pages are
    // packed once and every region read below stays valid.
    for (const DrawItem& item : list.Items()) {
        if (item.kind == DrawItem::Kind::Sprite) sprites_->Find(item.sprite.sheet);
    }
    SyncPages();

    const Affine2D worldToOutput = WorldToOutput(world.center, world.halfHeight, view);
    const Affine2D canvasToOutput = CanvasToOutput(view);
    for (std::size_t index : list.SortedOrder()) {
        const DrawItem& item = list.Items()[index];
        const Affine2D& toOutput = item.space == DrawSpace::World ? worldToOutput : canvasToOutput;
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                AddSprite(item, toOutput);
                break;
            case DrawItem::Kind::Rect:
                AddRect(item, toOutput);
                break;
            case DrawItem::Kind::Text:
                AddText(item, toOutput);
                break;
            case DrawItem::Kind::Line:
                AddLine(item, toOutput);
                break;
        }
    }
    MakeBatches();
    const double built = Seconds();
    Submit();
    // SDL queues its render commands; flushing here makes the time measured below include carrying
    // them out.
    SDL_RenderFlush(renderer_);
    prepareSeconds_ = built - start;
    submitSeconds_ = Seconds() - built;
}

// False is returned only before the first pixel is written and with no draw call counted, so
// Submit can start over through SDL.
bool SdlRenderer::Rasterize(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    // Page pixels are written as they are, so the surface must have the same colour layout. The
    // pitch must divide by 4 because the rasterizer counts it in pixels.
    if (format.BytesPerPixel != 4 || format.Rmask != 0x00FF0000 || format.Gmask != 0x0000FF00 ||
        format.Bmask != 0x000000FF || surface->pitch % 4 != 0) {
        return false;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const RasterImage target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                             surface->pitch / 4};
    // Fills the whole surface with opaque black, bars included; the batches are then clipped to
    // the view.
    QuadRasterizer::Fill(target, 0xFF000000);
    const RasterClip clip{view_.x, view_.y, view_.x + view_.width, view_.y + view_.height};
    for (const Batch& batch : batches_) {
        Page& page = pages_[static_cast<std::size_t>(batch.page)];
        const RasterImage texture{page.pixels.data(), kPageSide, kPageSide, kPageSide};
        const Vertex* corners = vertices_.data() + std::ptrdiff_t{batch.firstQuad} * 4;
        rasterizer_.Draw(target, clip, texture, corners, batch.quadCount, !batch.opaque);
        ++drawCalls_;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SdlRenderer::Submit() {
    drawCalls_ = 0;
    if (SDL_Surface* surface = target_ ? target_() : nullptr) {
        if (Rasterize(surface)) return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect clip{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(vertices_.data());
    for (const Batch& batch : batches_) {
        const Page& page = pages_[static_cast<std::size_t>(batch.page)];
        // The opaque texture cannot be null here: AddQuad marks a quad opaque only if its page has
        // one.
        SDL_Texture* texture = batch.opaque ? page.opaque : page.texture;
        // Indices count from the batch's first vertex: the shared pattern's start fits all.
        SDL_RenderGeometry(renderer_, texture, vertices + std::ptrdiff_t{batch.firstQuad} * 4,
                           batch.quadCount * 4, indices_.data(), batch.quadCount * 6);
        ++drawCalls_;
    }
    // The clip would otherwise stay set on the renderer and cut off whatever is drawn through it
    // next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
