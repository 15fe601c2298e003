/*
 * Treats an unset panel reference as hidden, so callers need no check of their own.
 */
#include "shared/panels.hpp"

namespace game {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
}

}  // namespace game
