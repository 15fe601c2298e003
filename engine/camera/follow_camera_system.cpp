/*
 * Holds the registered follow cameras and steps them in the order they were added, first dropping
 * entries whose Ref has become null.
 */
#include "engine/camera/follow_camera_system.hpp"

#include <algorithm>

#include "engine/camera/follow_camera.hpp"

namespace engine {

void FollowCameraSystem::Add(FollowCamera& camera) {
    // Keeps one entry per camera, so a repeated Add cannot step it twice.
    Remove(camera);
    cameras_.emplace_back(&camera);
}

void FollowCameraSystem::Remove(FollowCamera& camera) {
    std::erase_if(cameras_, [&camera](const Ref<FollowCamera>& r) { return r.Get() == &camera; });
}

void FollowCameraSystem::FollowAndLayout(float scaledDelta) {
    std::erase_if(cameras_, [](const Ref<FollowCamera>& r) { return !r; });
    // A copy: a camera step may activate or deactivate cameras.
    const std::vector<Ref<FollowCamera>> cameras = cameras_;
    for (const Ref<FollowCamera>& r : cameras) {
        // Checked at its turn, because an earlier step may have disabled this camera.
        if (FollowCamera* c = r.Get(); c && c->IsActiveAndEnabled()) c->FollowStep(scaledDelta);
    }
}

}  // namespace engine
