/*
 * Signs widgets in and out of their scene's WidgetSystem, and reads their placement through a
 * pointer that stays set after deactivation.
 */
#include "engine/ui/widget.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void Widget::OnActivate() {
    system_ = &GetScene().System<WidgetSystem>();
    system_->Add(*this);
}

void Widget::OnDeactivate() {
    if (system_) system_->Remove(*this);
}

void Widget::OnDestroy() {
    // Null for a widget that was never activated.
    if (system_) system_->Remove(*this);
}

const WidgetPlacement* Widget::Placement() const {
    return system_ ? system_->PlacementOf(Object()) : nullptr;
}

bool Widget::Visible() const {
    if (!system_ || !system_->GamepadInUse()) return true;
    const WidgetPlacement* placement = system_->PlacementOf(Object());
    // A widget not yet placed counts as visible.
    return !placement || !placement->hideWithGamepad;
}

}  // namespace engine
