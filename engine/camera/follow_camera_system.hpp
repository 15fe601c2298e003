#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_system.hpp"

namespace engine {

class FollowCamera;
class Scene;

/// Runs the scene's active follow cameras in the LateFrame step, in the order they became
/// active.
class FollowCameraSystem : public SceneSystem {
  public:
    explicit FollowCameraSystem(Scene& /*scene*/) {}

    void Add(FollowCamera& camera);
    void Remove(FollowCamera& camera);
    void LateFrame(float scaledDelta) override;

  private:
    std::vector<Ref<FollowCamera>> cameras_;
};

}  // namespace engine
