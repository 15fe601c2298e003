#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/sdl/text_system.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/quad_rasterizer.hpp"
#include "engine/render/shelf_allocator.hpp"
#include "engine/render/view_mapping.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SpriteLibrary;
struct SpriteFrameRef;

/// Draws a DrawList with SDL_RenderGeometry. Sprite frames, solid quads (rects, lines) and
/// text glyphs all come from the same texture pages, so consecutive items on one page go out
/// as one geometry call whatever their kind: a frame of sprites and labels that all fit on
/// page 0 is one draw call. With a software renderer, runs of fully opaque sprites (sky,
/// ground) go out as a call of their own without blending, which is much cheaper there.
///
/// Order: the draw list's (world items, then screen items, each by sort layer, sort order and
/// the order they were added); world labels sort among sprites by their layers.
///
/// World items pass through the camera; screen items are laid out on the canvas, 720 tall and
/// as wide as the view (CanvasSizeFor), which is scaled uniformly into the view. Text is rendered
/// at the output's own pixel size, so it stays sharp at any window size; sprites are scaled
/// nearest-neighbour.
///
/// Software output: SDL's triangle drawing costs 10-16 ns a scaled, blended pixel, so when
/// the renderer draws into a surface we can reach (headless, the software renderer) the
/// batches are drawn by QuadRasterizer straight into its pixels from CPU copies of the pages,
/// one draw call per batch as before. Surfaces of other pixel layouts go through SDL.
class SdlRenderer final : public GlyphStore {
  public:
    /// The surface a software renderer draws into, asked for each frame (a window's surface
    /// changes with its size); null draws through SDL that frame.
    using SoftwareTarget = std::function<SDL_Surface*()>;

    /// Draws through `renderer` (not owned) with the sheets of `sprites`; `text` may be null
    /// (text items are then skipped). With `target`, batches are rasterised into its surface
    /// by our own code instead of SDL_RenderGeometry.
    SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextSystem* text,
                SoftwareTarget target = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the output to black and draws `list` into `view` (output pixels).
    void Draw(const DrawList& list, const WorldView& world, const ViewRect& view);

    /// Opaque quads in a row cover at least this many output pixels before they are worth a
    /// non-blending call of their own (software renderers only).
    static constexpr float kOpaqueRunArea = 65536;

    /// Geometry calls made by the last Draw (a batch our rasterizer drew counts as one).
    int DrawCalls() const { return drawCalls_; }
    /// Seconds the last Draw spent building its batches (sorting, layout, vertices) and
    /// handing them to SDL, rasterising included for a software renderer.
    double PrepareSeconds() const { return prepareSeconds_; }
    double SubmitSeconds() const { return submitSeconds_; }
    /// Vertices submitted by the last Draw.
    int Vertices() const { return static_cast<int>(vertices_.size()); }
    /// Texture pages held now (sprite pages and glyph pages).
    int PageCount() const { return static_cast<int>(pages_.size()); }

    std::optional<GlyphPlace> Store(const Image& glyph) override;

    /// Pages are this many pixels on each side.
    static constexpr int kPageSide = 1024;
    /// At most this many pages are made for glyphs beyond the sprite pages.
    static constexpr int kMaxGlyphPages = 3;

  private:
    struct Page {
        SDL_Texture* texture = nullptr;     // alpha-blended
        SDL_Texture* opaque = nullptr;      // the same pixels copied without blending
        std::vector<std::uint32_t> pixels;  // ARGB8888 copy, kept for our own rasterizer
        ShelfAllocator glyphs;
        bool hasGlyphRoom = false;
    };
    using Vertex = RasterVertex;
    // One quad of the frame, in drawing order; its four vertices are at 4 * its index.
    struct Quad {
        int page = 0;
        bool opaque = false;  // may be copied without blending
        float area = 0;       // output pixels
    };
    // A run of quads that goes out as one geometry call.
    struct Batch {
        int page = 0;
        bool opaque = false;
        int firstQuad = 0;
        int quadCount = 0;
    };

    void SyncPages();
    /// A new page holding `sprites` (a packed sprite page) or only glyphs (null).
    int AddPage(const Image* sprites);
    void DropPages();
    void AddQuad(int page, const Vec2 corners[4], const Vec2 uv[4], Color color,
                 bool opaque = false);
    void AddSprite(const DrawItem& item, const Affine2D& toOutput);
    void AddSlicedSprite(const DrawItem& item, const SpriteFrameRef& ref, const Affine2D& m);
    void AddRect(const DrawItem& item, const Affine2D& toOutput);
    void AddLine(const DrawItem& item, const Affine2D& toOutput);
    void AddText(const DrawItem& item, const Affine2D& toOutput);
    void MakeBatches();
    void Submit();
    /// Draws the batches into `surface` ourselves; false when its pixel layout is not ours.
    bool Rasterize(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    SpriteLibrary* sprites_;
    TextSystem* text_;
    SoftwareTarget target_;
    QuadRasterizer rasterizer_;
    std::vector<Page> pages_;
    int spritePages_ = 0;
    // Software rasterising copies opaque pixels many times faster than it blends them: there,
    // fully opaque frames go out through a non-blending texture of their page.
    bool opaqueCopies_ = false;
    int generation_ = -1;
    bool flushGlyphs_ = false;
    int whitePage_ = 0;
    Vec2 whiteUv_[4];
    ViewRect view_;
    std::vector<Vertex> vertices_;
    std::vector<Quad> quads_;
    std::vector<int> indices_;  // 0 1 3 1 2 3, 4 5 7 5 6 7, ...: shared by every batch
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
    double prepareSeconds_ = 0;
    double submitSeconds_ = 0;
};

}  // namespace engine
