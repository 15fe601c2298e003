#include "engine/ui/widget.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void Widget::OnActivate() { GetScene().System<WidgetSystem>().Add(*this); }

void Widget::OnDeactivate() {
    if (WidgetSystem* system = Widgets()) system->Remove(*this);
}

void Widget::OnDestroy() {
    if (WidgetSystem* system = Widgets()) system->Remove(*this);
}

WidgetSystem* Widget::Widgets() const { return GetScene().FindSystem<WidgetSystem>(); }

const WidgetPlacement* Widget::Placement() const {
    const WidgetSystem* system = Widgets();
    return system ? system->PlacementOf(Object()) : nullptr;
}

bool Widget::Visible() const {
    const WidgetSystem* system = Widgets();
    if (!system || !system->GamepadInUse()) return true;
    const WidgetPlacement* placement = system->PlacementOf(Object());
    return !placement || !placement->hideWithGamepad;
}

}  // namespace engine
