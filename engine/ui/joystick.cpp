#include "engine/ui/joystick.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {
namespace {

// A value already on the circle up to rounding stays as it is: a stick value read back from a
// recorded script must not be divided again, or its replay drifts by a bit.
Vec2 ClampToUnitCircle(Vec2 v) {
    constexpr float kOnTheCircle = 1 + 1e-6f;
    float length = v.Length();
    return length > kOnTheCircle ? v / length : v;
}

}  // namespace

void Joystick::Describe(Describer<Joystick>& d) {
    d.Field("knob", &Joystick::knob);
    d.Field("background", &Joystick::background);
    d.Field("handleRange", &Joystick::handleRange);
    d.Field("deadZone", &Joystick::deadZone);
    d.Field("floating", &Joystick::floating);
    d.Field("floatingArea", &Joystick::floatingArea);
}

SceneObject* Joystick::Base() const {
    SceneObject* base = background.Get();
    return base ? base : &Object();
}

void Joystick::OnCreate() {
    if (SceneObject* k = knob.Get()) knobRest_ = k->LocalPosition();
    backgroundRest_ = Base()->LocalPosition();
}

void Joystick::OnDeactivate() {
    Widget::OnDeactivate();
    EndDrag();
    // Set to rest outright, since what Refresh leaves depends on IsActiveAndEnabled at this
    // moment.
    value_ = {};
    if (SceneObject* k = knob.Get()) k->SetLocalPosition(knobRest_);
}

void Joystick::SetVirtualValue(Vec2 value) {
    virtualValue_ = ClampToUnitCircle(value);
    Refresh();
}

void Joystick::SetBoundValue(Vec2 value) {
    boundValue_ = ClampToUnitCircle(value);
    Refresh();
}

bool Joystick::Reaches(Vec2 canvasPoint, const CanvasRect& ownRect) const {
    if (ownRect.Contains(canvasPoint)) return true;
    const SceneObject* area = floatingArea.Get();
    return floating && area && area->ActiveInHierarchy() &&
           CanvasRectOf(*area).Contains(canvasPoint);
}

void Joystick::MoveBaseBy(Vec2 shift) {
    SceneObject* base = Base();
    if (!moved_) backgroundRest_ = base->LocalPosition();
    Vec3 at = base->LocalPosition();
    base->SetLocalPosition({at.x + shift.x, at.y + shift.y, at.z});
    moved_ = true;
}

void Joystick::BeginDrag(Vec2 canvasPoint) {
    dragging_ = true;
    SceneObject* base = Base();
    if (floating) {
        MoveBaseBy(canvasPoint - CanvasRectOf(*base).Center());
        center_ = canvasPoint;
    } else {
        center_ = CanvasRectOf(*base).Center();
    }
    Drag(canvasPoint);
}

void Joystick::Drag(Vec2 canvasPoint) {
    if (!dragging_) return;
    // A floating stick follows a thumb that slides past the edge of its range, so turning
    // back answers at once instead of after the whole way back to where it landed.
    Vec2 reach = canvasPoint - center_;
    if (floating && handleRange > 0 && reach.Length() > handleRange) {
        Vec2 follow = reach * (1 - handleRange / reach.Length());
        MoveBaseBy(follow);
        center_ = center_ + follow;
    }
    Vec2 offset = handleRange > 0 ? (canvasPoint - center_) / handleRange : Vec2{};
    offset = ClampToUnitCircle(offset);
    dragValue_ = offset.Length() < deadZone ? Vec2{} : offset;
    Refresh();
}

void Joystick::EndDrag() {
    dragging_ = false;
    dragValue_ = {};
    if (moved_) {
        Base()->SetLocalPosition(backgroundRest_);
        moved_ = false;
    }
    Refresh();
}

// A drag wins even when it rests in the dead zone; after it comes a non-zero virtual value, then
// the bound one.
void Joystick::Refresh() {
    if (!IsActiveAndEnabled()) {
        value_ = {};
    } else if (dragging_) {
        value_ = dragValue_;
    } else if (virtualValue_.x != 0 || virtualValue_.y != 0) {
        value_ = virtualValue_;
    } else {
        value_ = boundValue_;
    }
    if (SceneObject* k = knob.Get()) {
        k->SetLocalPosition({knobRest_.x + value_.x * handleRange,
                             knobRest_.y + value_.y * handleRange, knobRest_.z});
    }
}

}  // namespace engine
