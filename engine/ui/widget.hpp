#pragma once

#include "engine/core/component.hpp"

namespace engine {

class WidgetSystem;
struct WidgetPlacement;

/// Base of the interface components: while active and enabled a widget belongs to its scene's
/// WidgetSystem, which orders it for drawing and hit testing. A derived class that overrides
/// OnActivate, OnDeactivate or OnDestroy calls the Widget version too.
class Widget : public Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

protected:
    /// The scene's widget system, if one exists (it always does once a widget was active).
    WidgetSystem* Widgets() const;
    /// Draw order and visibility of this widget's object, as the system last worked it out;
    /// null before the system's first pass over it.
    const WidgetPlacement* Placement() const;
    /// Whether this widget draws this frame (it is not hidden while a gamepad is in use).
    bool Visible() const;
};

}  // namespace engine
