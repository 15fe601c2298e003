#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

/// An interface panel: shown by activating its object, hidden by deactivating it (an Image on
/// the same object is its backdrop). While shown it keeps touches on its rect from reaching
/// the widgets drawn below it, and the topmost shown panel with buttons takes the keyboard
/// and gamepad focus (FocusNavigator).
class Panel : public Widget {
  public:
    /// Touches on the panel that hit none of its own widgets stop here.
    bool blocksTouches = true;
    /// The button the keyboard and gamepad focus starts on when the panel comes up (null:
    /// its first button in hierarchy order).
    Ref<SceneObject> firstFocus;
    /// The button Escape and the gamepad's B press while this panel has the focus (its close
    /// or resume button); null: they do what the controls table says.
    Ref<SceneObject> cancelButton;

    static void Describe(Describer<Panel>& d);
    WidgetKind Kind() const override { return WidgetKind::Panel; }

    void Show();
    void Hide();
    void Toggle();
    bool IsShown() const;
};

}  // namespace engine
