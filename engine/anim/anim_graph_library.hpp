#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/anim_graph.hpp"
#include "engine/core/scene_system.hpp"

namespace engine {

class Scene;

/// The scene's animation graphs, read from assets/anim/<name>.json on first use and shared by
/// every controller that names them (a wave of enemies reads its graph once).
class AnimGraphLibrary : public SceneSystem {
  public:
    explicit AnimGraphLibrary(Scene& scene) : scene_(scene) {}

    /// The graph of that name; throws LoadError naming the file and the item at fault.
    std::shared_ptr<const AnimGraph> Get(const std::string& name);

  private:
    Scene& scene_;
    std::map<std::string, std::shared_ptr<const AnimGraph>, std::less<>> graphs_;
};

}  // namespace engine
