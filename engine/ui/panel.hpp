#pragma once

#include "engine/data/describe.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

/// An interface panel: shown by activating its object, hidden by deactivating it (an Image on
/// the same object is its backdrop). While shown it keeps touches on its rect from reaching
/// the widgets drawn below it.
class Panel : public Widget {
public:
    /// Touches on the panel that hit none of its own widgets stop here.
    bool blocksTouches = true;

    static void Describe(Describer<Panel>& d);
    WidgetKind Kind() const override { return WidgetKind::Panel; }

    void Show();
    void Hide();
    void Toggle();
    bool IsShown() const;
};

}  // namespace engine
