#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The level's house as the hero's parts see it: where his revive falls back to and where
/// his khinkali are banked. HouseScript is the one there is; it lives with the level's flow,
/// which uses the hero, so the hero reaches it through this.
class KhinkaliBank : public engine::Component {
  public:
    /// Khinkali banked in this level: only grows here (doubled by a rewarded video).
    float khinkaliCounter = 0;
};

}  // namespace game
