/*
 * Limits a bar's value and turns its share of the maximum into the width and colour of a fill
 * object. The value field can also be set directly, so NormalizedValue limits it again before
 * UpdateFill uses it.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

void Slider::Describe(Describer<Slider>& d) {
    d.Field("value", &Slider::value);
    d.Field("maxValue", &Slider::maxValue);
    d.Field("fill", &Slider::fill);
    d.Field("gradient", &Slider::gradient);
    d.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) {
    // std::clamp needs its low bound not above its high one, so a negative maximum counts as 0.
    float high = std::max(maxValue, 0.0f);
    value = std::isnan(v) ? 0 : std::clamp(v, 0.0f, high);
}

float Slider::NormalizedValue() const {
    // Written as a negated comparison so that a NaN maximum also gives 0.
    if (!(maxValue > 0) || std::isnan(value)) return 0;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    SceneObject* target = fill.Get();
    if (!target) return;
    float n = NormalizedValue();
    if (auto* rect = target->GetComponent<UiRect>()) {
        // Read before anchorMax is overwritten: a negative anchorMax.y stands for anchor.y and is
        // stored resolved.
        Vec2 high = rect->EffectiveAnchorMax();
        rect->anchor.x = 0;
        rect->anchorMax = {n, high.y};
    }
    if (!gradient.keys.empty()) {
        if (auto* image = target->GetComponent<UiImage>()) image->color = gradient.Evaluate(n);
    }
}

}  // namespace engine
