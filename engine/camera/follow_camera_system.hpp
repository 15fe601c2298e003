#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_system.hpp"

namespace engine {

class FollowCamera;
class Scene;

/// Runs the scene's active follow cameras in the FollowAndLayout phase, in the order they became
/// active.
class FollowCameraSystem : public SceneSystem {
  public:
    explicit FollowCameraSystem(Scene& /*scene*/) {}

    /// Runs `camera` from the next FollowAndLayout phase on (its activation calls this).
    void Add(FollowCamera& camera);
    /// Stops running `camera` (its deactivation calls this).
    void Remove(FollowCamera& camera);
    /// Steps every active, enabled follow camera by the scaled frame delta, seconds.
    void FollowAndLayout(float scaledDelta) override;

  private:
    std::vector<Ref<FollowCamera>> cameras_;
};

}  // namespace engine
