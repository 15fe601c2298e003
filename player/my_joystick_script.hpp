#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Moves its interface element to where a touch or a click begins (a stick that appears
/// under the thumb). The element's position is its offset from its anchor, so it lands under
/// the finger when anchored at the canvas's bottom-left corner.
class MyJoystickScript : public engine::Component {
  public:
    static void Describe(engine::Describer<MyJoystickScript>& d);

    void FrameTick() override;
};

}  // namespace game
