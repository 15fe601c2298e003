#pragma once

#include <cstdint>

#include "engine/core/component.hpp"

namespace engine {

class WidgetSystem;
struct WidgetPlacement;

/// What an interface component is, so the widget system can sort them without casts.
enum class WidgetKind : std::uint8_t {
    Canvas,
    Rect,
    Label,
    Image,
    Slider,
    Button,
    Panel,
    Joystick
};

/// Base of the interface components: while active and enabled a widget belongs to its scene's
/// WidgetSystem, which orders it for drawing and hit testing. A derived class that overrides
/// OnActivate, OnDeactivate or OnDestroy calls the Widget version too.
class Widget : public Component {
  public:
    virtual WidgetKind Kind() const = 0;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  protected:
    /// The scene's widget system (null until the widget was first active).
    WidgetSystem* Widgets() const { return system_; }
    /// Draw order, canvas rect and visibility of this widget's object, as the system last
    /// worked them out; null before the system's first pass over it.
    const WidgetPlacement* Placement() const;
    /// Whether this widget draws this frame (it is not hidden while a gamepad is in use).
    bool Visible() const;

  private:
    WidgetSystem* system_ = nullptr;
};

}  // namespace engine
