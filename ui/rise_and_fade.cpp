/*
 * Adds up tick time in age and derives the label's height and opacity from it, deactivating the
 * object once hold and fade are over.
 */
#include "ui/rise_and_fade.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

void RiseAndFade::Describe(engine::Describer<RiseAndFade>& d) {
    d.Field("riseSpeed", &RiseAndFade::riseSpeed);
    d.Field("holdTime", &RiseAndFade::holdTime, engine::NonNegative());
    d.Field("fadeTime", &RiseAndFade::fadeTime, engine::NonNegative());
    d.State("age", &RiseAndFade::age);
}

void RiseAndFade::OnStart() {
    if (auto* label = Object().GetComponent<engine::TextLabel>()) startAlpha = label->color.a;
}

void RiseAndFade::FrameTick() {
    float dt = DeltaTime();
    age += dt;
    engine::Vec3 p = Object().LocalPosition();
    p.y += riseSpeed * dt;
    Object().SetLocalPosition(p);
    // With holdTime 1.5 and fadeTime 1, age 2 gives 0.5, half of startAlpha. A fadeTime of 0 would
    // divide by zero, so it switches straight from 0 to 1.
    float faded = fadeTime > 0 ? std::clamp((age - holdTime) / fadeTime, 0.0f, 1.0f)
                               : (age >= holdTime ? 1.0f : 0.0f);
    if (auto* label = Object().GetComponent<engine::TextLabel>()) {
        label->color.a = startAlpha * (1 - faded);
    }
    if (age >= holdTime + fadeTime) Object().SetActive(false);
}

}  // namespace game
