/*
 * Shows and hides a panel by switching its object's own active flag, so there is no separate shown
 * state to keep in step.
 */
#include "engine/ui/panel.hpp"

#include "engine/core/scene_object.hpp"

namespace engine {

void Panel::Describe(Describer<Panel>& d) {
    d.Field("blocksTouches", &Panel::blocksTouches);
    d.Field("firstFocus", &Panel::firstFocus);
    d.Field("cancelButton", &Panel::cancelButton);
    d.Operation("Show", &Panel::Show);
    d.Operation("Hide", &Panel::Hide);
    d.Operation("Toggle", &Panel::Toggle);
}

void Panel::Show() {
    Object().SetActive(true);
}

void Panel::Hide() {
    Object().SetActive(false);
}

void Panel::Toggle() {
    Object().SetActive(!Object().ActiveSelf());
}

// Also depends on the ancestors: after Show under an inactive parent this is still false.
bool Panel::IsShown() const {
    return Object().ActiveInHierarchy();
}

}  // namespace engine
