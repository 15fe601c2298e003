/*
 * Reaches the scene and runtime through the owning object, and runs the activation callbacks when
 * a component is switched on or off.
 */
#include "engine/core/component.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

Scene& Component::GetScene() const {
    return object_->GetScene();
}

Runtime& Component::GetRuntime() const {
    return object_->GetScene().GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object or before creation only the flag changes, and no callback runs here.
    if (!object_ || !object_->ActiveInHierarchy() || !created_) return;
    if (enabled && !activeNotified_) {
        // Set before the call, so that an OnActivate which disables its own component still gets
        // the matching OnDeactivate.
        activeNotified_ = true;
        OnActivate();
    } else if (!enabled && activeNotified_) {
        activeNotified_ = false;
        OnDeactivate();
    }
}

void Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->ActiveInHierarchy()) return;
    GetScene().Routines().Start(std::move(routine), this);
}

float Component::DeltaTime() const {
    return GetRuntime().GetTime().DeltaTime();
}

}  // namespace engine
