/*
 * Fits a 16:9 view into the output and builds the mappings between world, canvas, view and output
 * pixels. The three mappings take the rectangle that FitLetterbox returns, and each flips y,
 * because output pixels count downwards.
 */
#include "engine/render/view_mapping.hpp"

#include <algorithm>

namespace engine {

ViewRect FitLetterbox(int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 0);
    outputHeight = std::max(outputHeight, 0);
    ViewRect view;
    // Whole pixels on both sides: 16 * 720 == 9 * 1280.
    long long byHeight = static_cast<long long>(outputHeight) * 16 / 9;
    // A 2560 x 1080 output gives 1920, which fits, leaving bars of 320 at the sides. For 1920 x
    // 1200 it gives 2133, too wide, so the width rules: 1920 x 1080 with bars of 60.
    if (byHeight <= outputWidth) {
        view.width = static_cast<int>(byHeight);
        view.height = outputHeight;
    } else {
        view.width = outputWidth;
        view.height = static_cast<int>(static_cast<long long>(outputWidth) * 9 / 16);
    }
    view.x = (outputWidth - view.width) / 2;
    view.y = (outputHeight - view.height) / 2;
    return view;
}

Affine2D WorldToOutput(Vec2 center, float halfHeight, const ViewRect& view) {
    // Output pixels per world unit: 720 / (2 * 6) = 60. A half height of zero or less gives 0,
    // which puts every point at the view's centre instead of dividing by zero.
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

Vec2 OutputToView(Vec2 output, const ViewRect& view) {
    return {output.x - static_cast<float>(view.x),
            static_cast<float>(view.y + view.height) - output.y};
}

}  // namespace engine
