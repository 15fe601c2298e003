#pragma once

// Panels (and the other interface objects game code shows and hides) are shown by activating
// them. A panel the scene data leaves unset is simply not there: showing or hiding it does
// nothing, and it never counts as shown.

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown);

/// Whether the panel is there and seen: active, and so are all its parents.
bool IsShown(const engine::Ref<engine::SceneObject>& panel);

}  // namespace game
