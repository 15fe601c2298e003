#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class SceneObject;

/// An on-screen stick. Its rect (its object's) is where a finger may take hold of it; the
/// finger's offset from the centre, in units of `handleRange`, is the value: within the unit
/// circle, 0 inside the dead zone and exactly 0 when no finger holds it. The knob object is
/// moved to show the value (its rest position plus value × handleRange), so it reads (0, 0)
/// at rest when designed at the centre.
///
/// Besides a finger, a scripted value (SetVirtualValue; WidgetSystem::SetJoystickValue by
/// object name) and the keyboard or gamepad bindings can push the stick; they are exact (no
/// dead zone). A finger wins over a scripted value, which wins over the bindings.
class Joystick : public Widget {
  public:
    /// The movable knob (usually a child of `background`).
    Ref<SceneObject> knob;
    /// The stick's base: its centre is the stick's centre; a floating stick moves it under the
    /// finger. None: the joystick's own object.
    Ref<SceneObject> background;
    /// Finger distance from the centre that gives a full value, canvas pixels.
    float handleRange = 100;
    /// Finger offsets shorter than this part of the range read as 0 (0..1).
    float deadZone = 0.1f;
    /// Recentre where the finger went down (and move the background there until it lifts);
    /// a finger that slides beyond the range drags the stick along.
    bool floating = false;
    /// Where a floating stick may also be taken hold of (a part of the screen, beside the
    /// stick's own rect). None: its own rect only. A fixed stick ignores it.
    Ref<SceneObject> floatingArea;

    static void Describe(Describer<Joystick>& d);
    WidgetKind Kind() const override { return WidgetKind::Joystick; }

    /// -1 (left) .. 1 (right); exactly 0 when released.
    float Horizontal() const { return value_.x; }
    /// -1 (down) .. 1 (up); exactly 0 when released.
    float Vertical() const { return value_.y; }
    Vec2 Value() const { return value_; }
    /// Whether a finger holds the stick.
    bool IsHeld() const { return dragging_; }
    /// Whether a finger landing on `canvasPoint` takes hold: inside `ownRect` (the stick's
    /// rect as laid out), or, floating, inside the floating area.
    bool Reaches(Vec2 canvasPoint, const CanvasRect& ownRect) const;

    void OnCreate() override;
    void OnDeactivate() override;

    /// A value that holds until changed ((0, 0) lets go); scripts and tests use it.
    void SetVirtualValue(Vec2 value);
    /// The keyboard and gamepad bindings' value of this frame.
    void SetBoundValue(Vec2 value);

    // Called by the WidgetSystem for the finger that holds the stick, canvas pixels.
    void BeginDrag(Vec2 canvasPoint);
    void Drag(Vec2 canvasPoint);
    void EndDrag();

  private:
    void Refresh();
    SceneObject* Base() const;
    void MoveBaseBy(Vec2 shift);

    Vec2 center_;
    Vec2 dragValue_;
    Vec2 virtualValue_;
    Vec2 boundValue_;
    Vec2 value_;
    bool dragging_ = false;
    bool moved_ = false;  // a floating background is away from its rest place
    Vec3 knobRest_;
    Vec3 backgroundRest_;
};

}  // namespace engine
