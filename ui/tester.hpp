#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"

namespace engine {
class Template;
}

namespace game {

/// A test aid: a click of the primary mouse button spawns an explosion at the world point
/// under the pointer. Does nothing unless the game was started with --debug-keys.
class Tester : public engine::Component {
  public:
    const engine::Template* explosion = nullptr;  ///< spawned where the mouse is clicked
    engine::Vec3 explosionPos;                    ///< kept for tools; the click decides

    static void Describe(engine::Describer<Tester>& d);
    void FrameTick() override;
};

}  // namespace game
