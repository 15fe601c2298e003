/*
 * Turns a loss of window focus into a press of the game's own pause button. The button is looked
 * up by name at each call, so the handler needs no update when the active scene changes.
 */
#include "app/focus_pause.hpp"

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/ui/button.hpp"

namespace app {

bool ClickPauseButton(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.ActiveScene();
    engine::SceneObject* object = scene ? scene->FindByName("PauseButton") : nullptr;
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    // A missing scene, object or button has become null by here, so one test covers them all along
    // with a button that is disabled or not interactable.
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    return button->onClick.Invoke();
}

void PauseOnFocusLoss(engine::SdlPlatform& platform) {
    platform.SetFocusLostHandler(&ClickPauseButton);
}

}  // namespace app
