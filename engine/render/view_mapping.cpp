/*
 * Turns an output size into a view rectangle, and such a rectangle into the transforms that place
 * world and canvas units on output pixels. The mappings flip y, because output rows grow downwards
 * while world, canvas and view coordinates grow upwards.
 */
#include "engine/render/view_mapping.hpp"

#include <algorithm>

namespace engine {

ViewRect FitView(int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 0);
    outputHeight = std::max(outputHeight, 0);
    ViewRect view{0, 0, outputWidth, outputHeight};
    // Whole pixels, rounded towards the limit's inside: 21:9 and 4:3 in integers.
    const long long widest = static_cast<long long>(outputHeight) * 21 / 9;
    const long long tallest = static_cast<long long>(outputWidth) * 3 / 4;
    // A 3000x900 output allows a width of 2100, leaving bars of 450 pixels left and right;
    // 1000x1000 allows a height of 750, with 125 rows above and below.
    if (outputWidth > widest) {
        view.width = static_cast<int>(widest);
    } else if (outputHeight > tallest) {
        view.height = static_cast<int>(tallest);
    }
    view.x = (outputWidth - view.width) / 2;
    view.y = (outputHeight - view.height) / 2;
    return view;
}

Vec2 CanvasSizeFor(Vec2 viewSize) {
    if (viewSize.x <= 0 || viewSize.y <= 0) return {kCanvasWidth, kCanvasHeight};
    const float aspect = std::clamp(viewSize.x / viewSize.y, kMinViewAspect, kMaxViewAspect);
    return {kCanvasHeight * aspect, kCanvasHeight};
}

Affine2D WorldToOutput(Vec2 center, float halfHeight, const ViewRect& view) {
    // A view 720 pixels tall with halfHeight 6 gives 60 pixels per unit. A halfHeight of 0 or less
    // gives 0, which puts every point on the view's centre.
    float k = halfHeight > 0 ? static_cast<float>(view.height) / (2 * halfHeight) : 0;
    Affine2D m;
    m.a = k;
    m.b = 0;
    m.c = 0;
    m.d = -k;
    m.offset = {static_cast<float>(view.x) + static_cast<float>(view.width) * 0.5f - center.x * k,
                static_cast<float>(view.y) + static_cast<float>(view.height) * 0.5f + center.y * k};
    return m;
}

Affine2D CanvasToOutput(const ViewRect& view) {
    float s = static_cast<float>(view.height) / kCanvasHeight;
    Affine2D m;
    m.a = s;
    m.b = 0;
    m.c = 0;
    m.d = -s;
    m.offset = {static_cast<float>(view.x), static_cast<float>(view.y + view.height)};
    return m;
}

// Nothing is scaled or clamped: a pixel in a bar yields a coordinate below zero or beyond the
// view's size.
Vec2 OutputToView(Vec2 output, const ViewRect& view) {
    return {output.x - static_cast<float>(view.x),
            static_cast<float>(view.y + view.height) - output.y};
}

}  // namespace engine
