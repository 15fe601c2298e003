#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Marks the in-level interface root; it has no behaviour of its own.
class CanvasScript : public engine::Component {
  public:
    static void Describe(engine::Describer<CanvasScript>& /*d*/) {}
};

}  // namespace game
