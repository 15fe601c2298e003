/*
 * Counts the presses that hold a button and fires its events when the count leaves zero and when
 * it returns there.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::Describe(Describer<Button>& d) {
    d.Field("onClick", &Button::onClick);
    d.Field("onPress", &Button::onPress);
    d.Field("onRelease", &Button::onRelease);
    d.Field("interactable", &Button::interactable);
    d.Field("pressedColor", &Button::pressedColor);
    d.Field("disabledColor", &Button::disabledColor);
    d.Field("focusColor", &Button::focusColor);
}

Color Button::Tint() const {
    if (!interactable) return disabledColor;
    if (IsPressed()) return pressedColor;
    return {};
}

void Button::Press() {
    if (presses_++ == 0) onPress.Invoke();
}

void Button::Release(bool over) {
    if (presses_ == 0) return;
    if (--presses_ > 0) return;
    onRelease.Invoke();
    // The last lift decides: with two fingers down, lifting one over the button and then the other
    // elsewhere gives no click.
    if (over) onClick.Invoke();
}

}  // namespace engine
