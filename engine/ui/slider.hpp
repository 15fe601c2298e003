#pragma once

#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/gradient.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class SceneObject;

/// A bar showing `value` out of `maxValue` (the minimum is 0). After each frame's ticks the
/// fill object's UiRect is stretched from the bar's left edge to the normalised value
/// (anchor x 0, anchorMax x = normalised value; its size and vertical anchors stay as
/// designed) and, when the gradient has keys, the fill's Image takes the gradient's colour
/// at that value. The bar's own look is an Image on its object.
class Slider : public Widget {
  public:
    /// Current value; shown clamped to 0..maxValue.
    float value = 0;
    /// The value of a full bar (at least 0).
    float maxValue = 1;
    /// The fill object (a UiRect and usually an Image).
    Ref<SceneObject> fill;
    /// Colour of the fill by normalised value; no keys: the fill keeps its own colour.
    Gradient gradient;

    static void Describe(Describer<Slider>& d);
    WidgetKind Kind() const override { return WidgetKind::Slider; }

    /// Sets the value, clamped to 0..maxValue.
    void SetValue(float v);
    /// value / maxValue, clamped to 0..1; 0 for a bar whose maximum is 0.
    float NormalizedValue() const;
    /// Lays the fill out for the current value (the WidgetSystem calls it after the ticks).
    void UpdateFill();
};

}  // namespace engine
