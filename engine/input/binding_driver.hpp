#pragma once

#include "engine/input/control_bindings.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

class WidgetSystem;

/// Plays the controls table onto a scene's widgets once a frame: keys and pad buttons hold
/// or tap buttons, keys and sticks push joysticks, and any gamepad use marks the gamepad as
/// in use (hiding the on-screen controls until the next touch).
class BindingDriver {
  public:
    /// `debugKeys`: the runtime's debug keys are on, so the table's debugKeys stand aside.
    void Apply(const ControlBindings& table, const InputState& input, bool debugKeys,
               WidgetSystem& widgets);

  private:
    GamepadState previous_;
    bool first_ = true;  // pad buttons already held when the scene starts press nothing
};

}  // namespace engine
