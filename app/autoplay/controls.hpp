#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace app {

/// What the bot's fingers do in one frame: the two joysticks, the held buttons and the
/// buttons tapped once.
struct Controls {
    float move = 0;      ///< movement joystick x, -1..1
    engine::Vec2 aim;    ///< aim joystick, within the unit circle; (0, 0) lets go
    bool fire = false;   ///< the fire button of the held weapon is held
    bool jump = false;   ///< the jump button is held (a jump on each new press)
    bool slide = false;  ///< the slide button is held
    /// Buttons tapped this frame, by object path (see WorldView::buttons).
    std::vector<std::string> taps;
};

}  // namespace app
