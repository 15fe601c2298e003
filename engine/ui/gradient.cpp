#include "engine/ui/gradient.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void GradientKey::Describe(Describer<GradientKey>& d) {
    d.Field("time", &GradientKey::time);
    d.Field("color", &GradientKey::color);
}

void Gradient::Describe(Describer<Gradient>& d) {
    d.Field("keys", &Gradient::keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {};
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    // Keys may come in any order; the ones that enclose t are the latest at or before it and
    // the earliest after it.
    const GradientKey* before = nullptr;
    const GradientKey* after = nullptr;
    for (const GradientKey& key : keys) {
        if (key.time <= t) {
            if (!before || key.time >= before->time) before = &key;
        } else if (!after || key.time < after->time) {
            after = &key;
        }
    }
    if (!before) return after->color;
    if (!after) return before->color;
    float f = (t - before->time) / (after->time - before->time);
    const Color& a = before->color;
    const Color& b = after->color;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

}  // namespace engine
