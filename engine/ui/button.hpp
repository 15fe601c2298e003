#pragma once

#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/operation_call.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

/// An on-screen button. Each finger that goes down on it holds it until that finger is
/// lifted, wherever the finger is by then, so every press is followed by exactly one release.
/// With several fingers (or a finger and a scripted press) on it at once, the first press
/// and the last release count. `onClick` follows a release that happens over the button.
/// The button's rect is its object's (CanvasRectOf); an Image on the same object shows the
/// pressed and disabled looks.
class Button : public Widget {
  public:
    /// Called after a release over the button (a tap, a click, a scripted tap).
    OperationCall onClick;
    /// Called when the first finger goes down on the button.
    OperationCall onPress;
    /// Called when the last finger holding the button lets go (also when it slid off, and
    /// when the button was hidden while held).
    OperationCall onRelease;
    /// A button that is not interactable is not hit: touches go through to what lies below.
    bool interactable = true;
    /// Multiplies the Image's colour while the button is held.
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    /// Multiplies the Image's colour while the button is not interactable.
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.6f};

    static void Describe(Describer<Button>& d);
    WidgetKind Kind() const override { return WidgetKind::Button; }

    /// Drawn around the button while it has the keyboard and gamepad focus.
    Color focusColor{1, 0.85f, 0.3f, 1};

    /// Whether the keyboard and gamepad focus is on this button and shown.
    bool HasFocus() const { return focused_; }
    /// Called by the FocusNavigator.
    void SetFocus(bool focused) { focused_ = focused; }
    /// Whether some finger or scripted press holds the button now.
    bool IsPressed() const { return presses_ > 0; }
    /// The colour the Image on this object multiplies its own by (white when idle).
    Color Tint() const;

    /// Called by the WidgetSystem: one more finger holds the button.
    void Press();
    /// Called by the WidgetSystem: a finger lets go; `over` whether it was over the button.
    void Release(bool over);

  private:
    int presses_ = 0;
    bool focused_ = false;
};

}  // namespace engine
