#include "engine/render/quad_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Channel products are divided by 255 and truncated, as SDL's own blitters do, so that a
// frame looks the same whichever path drew it.
struct Tint {
    std::uint32_t r, g, b, a;
};

inline std::uint32_t Modulate(std::uint32_t s, const Tint& t) {
    const std::uint32_t a = (s >> 24) * t.a / 255;
    const std::uint32_t r = ((s >> 16) & 255) * t.r / 255;
    const std::uint32_t g = ((s >> 8) & 255) * t.g / 255;
    const std::uint32_t b = (s & 255) * t.b / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// `s` over `d`, straight alpha.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    const std::uint32_t inv = 255 - sa;
    const std::uint32_t r = ((s >> 16) & 255) * sa / 255 + ((d >> 16) & 255) * inv / 255;
    const std::uint32_t g = ((s >> 8) & 255) * sa / 255 + ((d >> 8) & 255) * inv / 255;
    const std::uint32_t b = (s & 255) * sa / 255 + (d & 255) * inv / 255;
    const std::uint32_t a = sa + (d >> 24) * inv / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The same as SDL's blitter for untinted copies at their own size rounds it: a step of
// (s - d) * alpha / 256 from d.
inline std::uint32_t OverUnscaled(std::uint32_t s, std::uint32_t d) {
    const int sa = static_cast<int>(s >> 24);
    if (sa == 255) return s;
    auto mix = [&](int shift) {
        const int sc = static_cast<int>((s >> shift) & 255),
                  dc = static_cast<int>((d >> shift) & 255);
        return static_cast<std::uint32_t>(dc + (((sc - dc) * sa) >> 8)) << shift;
    };
    const std::uint32_t a = static_cast<std::uint32_t>(sa) + (d >> 24) * (255 - (s >> 24)) / 255;
    return (a << 24) | mix(16) | mix(8) | mix(0);
}

enum class Mode : std::uint8_t { Copy, Blend, BlendUnscaled };

// Writes texels over pixels for one quad. A scaled sprite repeats each texel over several
// pixels and backdrops lie over rows of one colour, so the same texel meets the same pixel
// again and again: the last tint and the last blend are remembered and reused. The arithmetic
// is exact integer work, so a reused result is the very pixel it would compute. (Every
// remembered value starts as a true entry: a zero texel over a zero pixel gives zero.)
template <Mode kMode, bool kTinted>
class TexelWriter {
  public:
    explicit TexelWriter(const Tint& tint) : tint_(tint) {}

    void operator()(std::uint32_t& d, std::uint32_t s) {
        if constexpr (kMode == Mode::Copy) {
            d = kTinted ? Modulate(s, tint_) : s;
        } else {
            if ((s >> 24) == 0) return;  // most texels around a sprite: nothing to do
            if constexpr (kTinted) {
                if (s != rawTexel_) {
                    rawTexel_ = s;
                    tinted_ = Modulate(s, tint_);
                }
                s = tinted_;
            }
            if ((s >> 24) == 255) {
                d = s;
                return;
            }
            if (s != texel_ || d != under_) {
                texel_ = s;
                under_ = d;
                result_ = kMode == Mode::Blend ? Over(s, d) : OverUnscaled(s, d);
            }
            d = result_;
        }
    }

  private:
    const Tint& tint_;
    std::uint32_t rawTexel_ = 0, tinted_ = 0;           // a texel and its tinted value
    std::uint32_t texel_ = 0, under_ = 0, result_ = 0;  // a blend: texel over pixel
};

// The source index for output index i of n when m source texels are stretched over n output
// pixels, stepped in 16.16 fixed point from half a step in, as SDL's stretching blitters do.
inline std::int32_t Stepped(int i, int n, int m) {
    const std::int64_t step = (static_cast<std::int64_t>(m) << 16) / n;
    return static_cast<std::int32_t>((i * step + step / 2) >> 16);
}

// `v` as an int within [lo, hi]; a value beyond them (or not a number) is clamped before the
// conversion, which for out-of-range values would be undefined.
inline int ClampToInt(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

bool IsWhole(float v) {
    return v == std::floor(v) && std::fabs(v) < 1e8f;
}

bool IsAligned(const RasterVertex* q) {
    return q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x &&
           q[0].u == q[3].u && q[1].u == q[2].u && q[0].v == q[1].v && q[3].v == q[2].v &&
           IsWhole(q[0].x) && IsWhole(q[1].x) && IsWhole(q[0].y) && IsWhole(q[3].y);
}

bool IsTinted(const Tint& tint) {
    return tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
}

// Runs `rows` with the pixel operation for this quad chosen at compile time.
template <typename Rows>
void WithMode(Mode mode, bool tinted, Rows&& rows) {
    switch (mode) {
        case Mode::Copy:
            tinted ? rows.template operator()<Mode::Copy, true>()
                   : rows.template operator()<Mode::Copy, false>();
            break;
        case Mode::Blend:
            tinted ? rows.template operator()<Mode::Blend, true>()
                   : rows.template operator()<Mode::Blend, false>();
            break;
        case Mode::BlendUnscaled:
            rows.template operator()<Mode::BlendUnscaled, false>();
            break;
    }
}

}  // namespace

void QuadRasterizer::Fill(const RasterImage& target, std::uint32_t argb) {
    for (int y = 0; y < target.height; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        std::fill(row, row + target.width, argb);
    }
}

void QuadRasterizer::Draw(const RasterImage& target, const RasterClip& clip,
                          const RasterImage& texture, const RasterVertex* corners, int quadCount,
                          bool blend) {
    RasterClip inside{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
                      std::min(clip.y1, target.height)};
    if (inside.x0 >= inside.x1 || inside.y0 >= inside.y1) return;
    for (int i = 0; i < quadCount; ++i) {
        const RasterVertex* q = corners + static_cast<std::ptrdiff_t>(i) * 4;
        if (IsAligned(q)) {
            DrawAligned(target, inside, texture, q, blend);
        } else {
            DrawGeneral(target, inside, texture, q, blend);
        }
    }
}

void QuadRasterizer::DrawAligned(const RasterImage& target, const RasterClip& clip,
                                 const RasterImage& texture, const RasterVertex* q, bool blend) {
    const int x0 = static_cast<int>(std::min(q[0].x, q[1].x));
    const int x1 = static_cast<int>(std::max(q[0].x, q[1].x));
    const int y0 = static_cast<int>(std::min(q[0].y, q[3].y));
    const int y1 = static_cast<int>(std::max(q[0].y, q[3].y));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const int u0 = static_cast<int>(std::lround(std::min(q[0].u, q[1].u) * tw));
    const int u1 = static_cast<int>(std::lround(std::max(q[0].u, q[1].u) * tw));
    const int v0 = static_cast<int>(std::lround(std::min(q[0].v, q[3].v) * th));
    const int v1 = static_cast<int>(std::lround(std::max(q[0].v, q[3].v) * th));
    const int sw = u1 - u0, sh = v1 - v0;
    if (sw <= 0 || sh <= 0 || u0 < 0 || v0 < 0 || u1 > texture.width || v1 > texture.height) {
        return;
    }
    // A mirrored quad is the unmirrored one flipped after stretching.
    const bool flipX = (q[1].x < q[0].x) != (q[1].u < q[0].u);
    const bool flipY = (q[3].y < q[0].y) != (q[3].v < q[0].v);

    const int cx0 = std::max(x0, clip.x0), cx1 = std::min(x1, clip.x1);
    const int cy0 = std::max(y0, clip.y0), cy1 = std::min(y1, clip.y1);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const Tint tint{q[0].r, q[0].g, q[0].b, q[0].a};
    const bool tinted = IsTinted(tint);
    const Mode mode = !blend                          ? Mode::Copy
                      : !tinted && sw == w && sh == h ? Mode::BlendUnscaled
                                                      : Mode::Blend;
    columns_.resize(static_cast<std::size_t>(cx1 - cx0));
    for (int x = cx0; x < cx1; ++x) {
        const int i = flipX ? x1 - 1 - x : x - x0;
        columns_[static_cast<std::size_t>(x - cx0)] = u0 + Stepped(i, w, sw);
    }
    const std::int32_t* columns = columns_.data();
    const int n = cx1 - cx0;
    WithMode(mode, tinted, [&]<Mode kMode, bool kTinted>() {
        TexelWriter<kMode, kTinted> put(tint);
        for (int y = cy0; y < cy1; ++y) {
            const int j = flipY ? y1 - 1 - y : y - y0;
            const std::uint32_t* src =
                texture.pixels +
                static_cast<std::ptrdiff_t>(v0 + Stepped(j, h, sh)) * texture.pitch;
            std::uint32_t* dst =
                target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + cx0;
            for (int k = 0; k < n; ++k) put(dst[k], src[columns[k]]);
        }
    });
}

void QuadRasterizer::DrawGeneral(const RasterImage& target, const RasterClip& clip,
                                 const RasterImage& texture, const RasterVertex* q, bool blend) {
    // The quad is the image of its texture rectangle under one affine map (corners 0, 1, 3
    // fix it), so texture coordinates change by a constant step along a row.
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y;
    const double bx = q[3].x - q[0].x, by = q[3].y - q[0].y;
    const double det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-9)) return;
    const double tw = texture.width, th = texture.height;
    const double du1 = (q[1].u - q[0].u) * tw, dv1 = (q[1].v - q[0].v) * th;
    const double du3 = (q[3].u - q[0].u) * tw, dv3 = (q[3].v - q[0].v) * th;
    // (s, t) = inverse of [a b] applied to (p - q0); texel = q0.uv + s * d1 + t * d3.
    const double sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
    const double uX = sx * du1 + tx * du3, uY = sy * du1 + ty * du3;
    const double vX = sx * dv1 + tx * dv3, vY = sy * dv1 + ty * dv3;
    const double uO = q[0].u * tw, vO = q[0].v * th;
    // A quad so small (or so degenerate) that one pixel spans a million texels covers no
    // pixel centre worth drawing, and its fixed-point steps below would overflow.
    constexpr double kMaxTexelStep = 1e6;
    if (!(std::fabs(uX) < kMaxTexelStep && std::fabs(uY) < kMaxTexelStep &&
          std::fabs(vX) < kMaxTexelStep && std::fabs(vY) < kMaxTexelStep &&
          std::fabs(uO) < kMaxTexelStep && std::fabs(vO) < kMaxTexelStep)) {
        return;
    }

    const float fu0 = std::min({q[0].u, q[1].u, q[3].u}), fu1 = std::max({q[0].u, q[1].u, q[3].u});
    const float fv0 = std::min({q[0].v, q[1].v, q[3].v}), fv1 = std::max({q[0].v, q[1].v, q[3].v});
    const int tu0 = std::clamp(static_cast<int>(std::lround(fu0 * tw)), 0, texture.width - 1);
    const int tu1 = std::clamp(static_cast<int>(std::lround(fu1 * tw)) - 1, tu0, texture.width - 1);
    const int tv0 = std::clamp(static_cast<int>(std::lround(fv0 * th)), 0, texture.height - 1);
    const int tv1 =
        std::clamp(static_cast<int>(std::lround(fv1 * th)) - 1, tv0, texture.height - 1);

    float minY = q[0].y, maxY = q[0].y;
    for (int k = 1; k < 4; ++k) minY = std::min(minY, q[k].y), maxY = std::max(maxY, q[k].y);
    const int ry0 = ClampToInt(std::ceil(minY - 0.5f), clip.y0, clip.y1);
    const int ry1 = ClampToInt(std::ceil(maxY - 0.5f), clip.y0, clip.y1);
    const Tint tint{q[0].r, q[0].g, q[0].b, q[0].a};
    WithMode(blend ? Mode::Blend : Mode::Copy, IsTinted(tint), [&]<Mode kMode, bool kTinted>() {
        TexelWriter<kMode, kTinted> put(tint);
        for (int y = ry0; y < ry1; ++y) {
            const double cy = y + 0.5;
            // Where the row's centre line crosses the outline (half-open in y, so a pixel on
            // a shared edge belongs to one side only).
            double left = 1e30, right = -1e30;
            for (int k = 0; k < 4; ++k) {
                const RasterVertex& p = q[k];
                const RasterVertex& r = q[(k + 1) % 4];
                const double py = p.y, ry = r.y;
                if ((py <= cy && cy < ry) || (ry <= cy && cy < py)) {
                    const double x = p.x + (cy - py) * (r.x - p.x) / (ry - py);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
            if (left >= right) continue;
            const int xs = ClampToInt(std::ceil(left - 0.5), clip.x0, clip.x1);
            const int xe = ClampToInt(std::ceil(right - 0.5), clip.x0, clip.x1);
            if (xs >= xe) continue;
            const double px = xs + 0.5 - q[0].x, py = cy - q[0].y;
            // 16.16 fixed point along the row: well under a texel of drift across any view.
            std::int64_t u = std::llround((uO + px * uX + py * uY) * 65536);
            std::int64_t v = std::llround((vO + px * vX + py * vY) * 65536);
            const std::int64_t stepU = std::llround(uX * 65536), stepV = std::llround(vX * 65536);
            std::uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
            for (int x = xs; x < xe; ++x, u += stepU, v += stepV) {
                const int tu = std::clamp(static_cast<int>(u >> 16), tu0, tu1);
                const int tv = std::clamp(static_cast<int>(v >> 16), tv0, tv1);
                put(dst[x], texture.pixels[static_cast<std::ptrdiff_t>(tv) * texture.pitch + tu]);
            }
        }
    });
}

}  // namespace engine
