#include "engine/physics/shape_piece.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Points closer than this are one point: the solver cannot use shorter edges.
constexpr float kWeldDistance = 0.01f;
// Pieces with less area than this (square world units) are too thin to simulate.
constexpr float kMinArea = 1e-4f;
constexpr float kMinRadius = 0.001f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

// Drops points that repeat their predecessor (and, for closed outlines, the first point).
void Weld(std::vector<Vec2>& p, bool closed) {
    std::vector<Vec2> kept;
    kept.reserve(p.size());
    for (Vec2 v : p) {
        if (kept.empty() || Distance(kept.back(), v) >= kWeldDistance) kept.push_back(v);
    }
    while (closed && kept.size() > 1 && Distance(kept.back(), kept.front()) < kWeldDistance) {
        kept.pop_back();
    }
    p.swap(kept);
}

// Removes corners that lie on the line through their neighbours (closed outline).
void RemoveCollinear(std::vector<Vec2>& p) {
    bool removed = true;
    while (removed && p.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()];
            Vec2 b = p[i];
            Vec2 c = p[(i + 1) % p.size()];
            Vec2 ab = b - a;
            Vec2 bc = c - b;
            if (std::fabs(Cross(ab, bc)) <= 1e-6f * ab.Length() * bc.Length()) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
}

// Counter-clockwise, starting at the lowest-leftmost corner: two outlines that cover the same
// area compare equal whatever order they were given in (a mirrored box is still the box).
void Canonical(std::vector<Vec2>& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    auto first = std::min_element(
        p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::rotate(p.begin(), first, p.end());
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i];
        Vec2 b = p[(i + 1) % p.size()];
        Vec2 c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

bool PushPolygon(std::vector<Vec2> corners, std::vector<ShapePiece>& out) {
    if (corners.size() < 3 || std::fabs(SignedArea(corners)) < kMinArea) return false;
    Canonical(corners);
    out.push_back({ShapePiece::Kind::Polygon, std::move(corners), {}, 0});
    return true;
}

// A convex outline with more corners than a piece may have becomes a fan of pieces.
bool PushConvex(const std::vector<Vec2>& p, std::vector<ShapePiece>& out) {
    if (p.size() <= ShapePiece::kMaxCorners) return PushPolygon(p, out);
    bool all = true;
    for (std::size_t start = 1; start + 1 < p.size(); start += ShapePiece::kMaxCorners - 2) {
        std::vector<Vec2> piece{p[0]};
        std::size_t end = std::min(p.size() - 1, start + ShapePiece::kMaxCorners - 2);
        for (std::size_t i = start; i <= end; ++i) piece.push_back(p[i]);
        all = PushPolygon(std::move(piece), out) && all;
    }
    return all;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) > 0;
}

// Ear clipping of a simple counter-clockwise outline. False if the outline crosses itself
// (no ear is left to cut); the triangles found so far are kept.
bool Triangulate(std::vector<Vec2> p, std::vector<ShapePiece>& out) {
    bool all = true;
    while (p.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size() && !cut; ++i) {
            std::size_t ia = (i + p.size() - 1) % p.size();
            std::size_t ic = (i + 1) % p.size();
            Vec2 a = p[ia];
            Vec2 b = p[i];
            Vec2 c = p[ic];
            if (Cross(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                if (j != ia && j != i && j != ic && InsideTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            all = PushPolygon({a, b, c}, out) && all;
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return false;
        RemoveCollinear(p);
    }
    if (p.size() == 3) all = PushPolygon(p, out) && all;
    return all;
}

}  // namespace

bool AddBoxPiece(const Affine2D& toFrame, Vec2 center, Vec2 size, std::vector<ShapePiece>& out) {
    Vec2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    std::vector<Vec2> corners{
        toFrame.Apply(center + Vec2{-h.x, -h.y}), toFrame.Apply(center + Vec2{h.x, -h.y}),
        toFrame.Apply(center + Vec2{h.x, h.y}), toFrame.Apply(center + Vec2{-h.x, h.y})};
    if (!std::all_of(corners.begin(), corners.end(), Finite)) return false;
    return PushPolygon(std::move(corners), out);
}

bool AddCirclePiece(const Affine2D& toFrame, Vec2 center, float radius,
                    std::vector<ShapePiece>& out) {
    float scale =
        std::max(Vec2{toFrame.a, toFrame.b}.Length(), Vec2{toFrame.c, toFrame.d}.Length());
    float r = std::fabs(radius) * scale;
    Vec2 c = toFrame.Apply(center);
    if (!Finite(c) || !std::isfinite(r) || r < kMinRadius) return false;
    out.push_back({ShapePiece::Kind::Circle, {}, c, r});
    return true;
}

bool AddPolygonPieces(const Affine2D& toFrame, const std::vector<Vec2>& points,
                      std::vector<ShapePiece>& out) {
    if (points.size() > kMaxPolygonPoints) return false;
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (Vec2 v : points) p.push_back(toFrame.Apply(v));
    if (!std::all_of(p.begin(), p.end(), Finite)) return false;
    Weld(p, true);
    RemoveCollinear(p);
    if (p.size() < 3 || std::fabs(SignedArea(p)) < kMinArea) return false;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvexCcw(p)) return PushConvex(p, out);
    return Triangulate(std::move(p), out);
}

bool AddLinePiece(const Affine2D& toFrame, const std::vector<Vec2>& points, bool loop,
                  std::vector<ShapePiece>& out) {
    bool all = points.size() <= kMaxLinePoints;
    std::vector<Vec2> p;
    p.reserve(std::min(points.size(), kMaxLinePoints));
    for (std::size_t i = 0; i < points.size() && i < kMaxLinePoints; ++i) {
        Vec2 v = toFrame.Apply(points[i]);
        if (!Finite(v)) return false;
        p.push_back(v);
    }
    Weld(p, loop);
    if (loop && p.size() < 3) loop = false;
    if (p.size() < 2) return false;
    out.push_back({loop ? ShapePiece::Kind::Loop : ShapePiece::Kind::Chain, std::move(p), {}, 0});
    return all;
}

}  // namespace engine
